/*
 * Gives the service classes a JSON text writer, random UUIDs, the version text from Info.plist,
 * the Documents path and a key-value store in memory. The store and the path are globals, each
 * behind its own mutex that is held for one access only. A read followed by a write is therefore
 * two separate steps, between which another thread may change the value.
 */
#include "Service/ServiceBridge.h"

#include <openssl/rand.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

namespace veltrox::servicebridge {

namespace {

void writeValue(const nlohmann::json& value, int depth, std::string& out)
{
    // Members sit one level deeper than their closing bracket: at depth 0 they get two spaces and
    // the bracket none, at depth 1 four and two.
    std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    std::string closing(static_cast<size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            out += indent + nlohmann::json(it.key()).dump() + " : ";
            writeValue(it.value(), depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += closing + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += indent;
            writeValue(value[i], depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += closing + "]";
    } else {
        // Scalars and empty containers end up here, so an empty object is written as {} on one
        // line. The replace handler puts U+FFFD where a text value is not valid UTF-8; the default
        // handler would throw.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::mutex g_defaultsMutex;
nlohmann::json g_defaults = nlohmann::json::object();

} // namespace

std::string writeJson(const nlohmann::json& value)
{
    std::string out;
    writeValue(value, 0, out);
    return out;
}

std::string makeUUID()
{
    unsigned char bytes[16];
    // Stops the process when no random bytes come, since the array would otherwise be used
    // uninitialised.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        std::abort();
    // Marks the UUID as version 4 with the standard variant: a byte 6 of 0xFF becomes 0x4F, and a
    // byte 8 of 0xFF becomes 0xBF.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::string bundleVersion()
{
    const char* dir = std::getenv("VELTROX_BUNDLE_DIR");
    // A file that cannot be opened leaves the text empty, so the search below finds nothing and
    // the version is the empty text.
    std::ifstream in(std::filesystem::path(dir ? dir : "resources") / "Info.plist");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    std::string plist = text.str();
    static const std::regex version("<key>CFBundleVersion</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(plist, match, version) ? match[1].str() : std::string();
}

std::mutex g_pathMutex;
std::filesystem::path g_documents;

std::filesystem::path documentsPath()
{
    std::lock_guard lock(g_pathMutex);
    // A path that was set wins; setting an empty one brings back the folder under HOME.
    if (!g_documents.empty())
        return g_documents;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / "Documents";
}

void setDocumentsPath(std::filesystem::path path)
{
    std::lock_guard lock(g_pathMutex);
    g_documents = std::move(path);
}

nlohmann::json defaultValue(const std::string& key)
{
    std::lock_guard lock(g_defaultsMutex);
    auto it = g_defaults.find(key);
    // Returns a copy made under the lock, so later changes to the store do not reach the caller.
    return it == g_defaults.end() ? nlohmann::json() : *it;
}

std::string defaultString(const std::string& key)
{
    // defaultValue() takes the mutex itself; it is not recursive, so it must not be held here.
    nlohmann::json value = defaultValue(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

void setDefault(const std::string& key, nlohmann::json value)
{
    std::lock_guard lock(g_defaultsMutex);
    g_defaults[key] = std::move(value);
}

void removeDefault(const std::string& key)
{
    std::lock_guard lock(g_defaultsMutex);
    g_defaults.erase(key);
}

void resetDefaults()
{
    std::lock_guard lock(g_defaultsMutex);
    g_defaults = nlohmann::json::object();
}

} // namespace veltrox::servicebridge

namespace veltrox::servicebridge {

DeviceFacts deviceFacts()
{
    DeviceFacts facts;
    facts.bundleIdentifier = "com.veltrox.wifi";
    facts.systemName = "iPhone OS";
    facts.systemVersion = "8.0";
    facts.model = "iPhone";
    facts.scale = 2.0;
    facts.preferredLanguages = { "zh-Hans" };
    return facts;
}

} // namespace veltrox::servicebridge
