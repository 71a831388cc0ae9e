/*
 * Gives the app files and folders, bundle resources, in-memory user defaults, local dates, a UTF-8
 * check and pretty JSON on top of the standard library. The two roots and the defaults are
 * process-wide state, the roots behind one mutex and the defaults behind another. The folder
 * functions only build a path: a caller makes the folder with createDirectories before writing
 * into it. Defaults last as long as the process.
 */
#include "Common/Util/FoundationBridge.h"

#include "platform/foundation/RunLoop.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace veltrox::bridge {

namespace fs = std::filesystem;

namespace {

std::mutex rootMutex;
std::string sandboxRoot;
std::string bundleRoot;

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Reads errno, so it must run straight after the call that failed, before anything that may set
// errno again.
platform::Error fileError(const std::string& what, const std::string& path) {
    return {"Files", errno, what + " " + path + ": " + std::strerror(errno)};
}

} // namespace

void setSandboxRoot(const std::string& root) {
    std::lock_guard lock(rootMutex);
    sandboxRoot = root;
}

void setBundleRoot(const std::string& root) {
    std::lock_guard lock(rootMutex);
    bundleRoot = root;
}

std::string documentsPath() {
    std::lock_guard lock(rootMutex);
    std::string root = sandboxRoot.empty() ? envOr("VELTROX_SANDBOX", "sandbox") : sandboxRoot;
    return root + "/Documents";
}

std::string cachesPath() {
    std::lock_guard lock(rootMutex);
    std::string root = sandboxRoot.empty() ? envOr("VELTROX_SANDBOX", "sandbox") : sandboxRoot;
    return root + "/Library/Caches";
}

std::string bundlePathForResource(const std::string& name, const std::string& type) {
    std::string root;
    {
        std::lock_guard lock(rootMutex);
        root = bundleRoot.empty() ? envOr("VELTROX_BUNDLE_DIR", "bundle") : bundleRoot;
    }
    std::string path = root + "/" + name + (type.empty() ? "" : "." + type);
    return fileExists(path) ? path : std::string();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories answers false for a folder that already exists, so the result is read
    // from the path itself.
    return fs::is_directory(path, ec);
}

platform::Result<void> writeAtomically(const std::string& path, const std::string& data) {
    // Beside the target, so that the rename stays within one file system; the process id keeps two
    // processes' temporaries apart.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fileError("cannot create", temp);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Flushed by hand: the destructor would swallow a write error, and a cut-short file would
        // then replace the good one. The block closes the stream before the rename.
        if (!out.flush())
            return fileError("cannot write", temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Built before the clean-up, since remove may overwrite errno.
        platform::Error error = fileError("cannot replace", path);
        std::remove(temp.c_str());
        return error;
    }
    return {};
}

platform::Result<void> appendToFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return fileError("cannot open", path);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out.flush())
        return fileError("cannot write", path);
    return {};
}

platform::Result<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fileError("cannot read", path);
    std::ostringstream text;
    // An empty file sets the failbit of `text`, as nothing was inserted, but str() still gives the
    // empty text, so the read succeeds.
    text << in.rdbuf();
    return text.str();
}

platform::Result<void> removeItem(const std::string& path) {
    std::error_code ec;
    // remove_all answers how many entries went: 0 for a path that is not there, which is therefore
    // an error here, with code 0.
    if (!fs::remove_all(path, ec) || ec)
        return platform::Error{"Files", ec.value(), "cannot remove " + path};
    return {};
}

platform::Result<void> copyItem(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::copy_file(from, to, ec) || ec)
        return platform::Error{"Files", ec.value(), "cannot copy " + from + " to " + to + ": " + ec.message()};
    return {};
}

namespace {
std::mutex defaultsMutex;
std::map<std::string, std::string> defaults;
} // namespace

std::string userDefaultString(const std::string& key) {
    std::lock_guard lock(defaultsMutex);
    auto it = defaults.find(key);
    return it == defaults.end() ? std::string() : it->second;
}

void setUserDefaultString(const std::string& key, const std::string& value) {
    std::lock_guard lock(defaultsMutex);
    defaults[key] = value;
}

platform::TimeInterval now() { return platform::RunLoop::main().now(); }

// Walks the pattern by runs of one letter, and the run's length picks the form: "yyyy-M" is four y
// (%Y), a dash copied as it is, and one M (%-m, no leading zero). Letters without a case are
// copied too.
std::string formatDate(platform::TimeInterval time, const std::string& pattern) {
    // floor, because the cast alone rounds toward zero: -0.5 belongs to second -1, not 0.
    std::time_t seconds = static_cast<std::time_t>(std::floor(time));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            size_t end = pattern.find('\'', i + 1);
            out += pattern.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? pattern.size() : end + 1;
            continue;
        }
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        char buffer[16];
        const char* format = nullptr;
        switch (c) {
        case 'y': format = n == 2 ? "%y" : "%Y"; break;
        // %G is the year the ISO week belongs to: a 1 January that falls on a Friday reads the
        // year before.
        case 'Y': format = "%G"; break;
        case 'M': format = n == 1 ? "%-m" : "%m"; break;
        case 'd': format = n == 1 ? "%-d" : "%d"; break;
        case 'H': format = n == 1 ? "%-H" : "%H"; break;
        case 'h': format = n == 1 ? "%-I" : "%I"; break;
        case 'm': format = n == 1 ? "%-M" : "%M"; break;
        case 's': format = n == 1 ? "%-S" : "%S"; break;
        default: break;
        }
        if (format) {
            std::strftime(buffer, sizeof buffer, format, &tm);
            out += buffer;
        } else {
            out.append(n, c);
        }
        i += n;
    }
    return out;
}

bool isValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // Keeps the lead byte's payload bits: E4 B8 AD has length 3, so E4 & 0x0F is 4, and the
        // next two bytes bring it to 0x138 and then 0x4E2D.
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses a code spelled longer than it needs (C0 80 gives 0, below 0x80), the surrogates
        // and what lies past Unicode's end.
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

namespace {

// `indent` is the depth of the line the value starts on; the caller has already written what
// stands before it there. Items go two deeper, the closing bracket back at `indent`.
void writeValue(std::string& out, const nlohmann::json& value, int indent) {
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    std::string close(static_cast<size_t>(indent), ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ",\n";
            first = false;
            out += pad + nlohmann::json(key).dump() + " : ";
            writeValue(out, item, indent + 2);
        }
        out += "\n" + close + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& item : value) {
            out += first ? "" : ",\n";
            first = false;
            out += pad;
            writeValue(out, item, indent + 2);
        }
        out += "\n" + close + "]";
    } else {
        // Scalars, and empty containers as {} or []; `replace` turns ill-formed UTF-8 in a string
        // into U+FFFD, where dump would throw by default.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace

std::string writeJson(const nlohmann::json& value) {
    std::string out;
    writeValue(out, value, 0);
    return out;
}

} // namespace veltrox::bridge
