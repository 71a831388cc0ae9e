/*
 * Loads the bundle's settings, lays an optional second file over them and answers lookups from the
 * merged object in memory. The constructor does the first load, so a settings file named later
 * counts only after reload(). One mutex guards the file name and another the values; the files are
 * read while neither is held, so lookups do not wait for the disk.
 */
#include "Common/Util/AppSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace veltrox {

namespace {

std::mutex g_fileMutex;
std::string g_settingsFile;

platform::Error settingsError(const std::string& reason) {
    return platform::Error{"AppSettings", -1, reason};
}

platform::Result<nlohmann::json> readObject(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return settingsError("AppSettings: cannot open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next check turns into an error.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return settingsError("AppSettings: " + path.string() + " is not a JSON object");
    return parsed;
}

std::filesystem::path bundleSettingsPath() {
    return std::filesystem::path(platform::Bundle::main().root()) / "settings.json";
}

std::string overrideFilePath() {
    {
        // The name is copied out under the lock. A name set in code wins over the environment
        // variable, and an empty result means no second file.
        std::lock_guard lock(g_fileMutex);
        if (!g_settingsFile.empty()) return g_settingsFile;
    }
    const char* env = std::getenv("VELTROX_SETTINGS");
    return env ? std::string(env) : std::string();
}

} // namespace

AppSettings& AppSettings::shared() {
    static platform::NoDestructor<AppSettings> settings;
    // A function-local static, so the reset is registered once, however often shared() is called.
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&AppSettings::resetForTesting);
    return *settings;
}

void AppSettings::resetForTesting() {
    setSettingsFile("");
    (void)shared().reload(); // a settings file that cannot be read leaves the defaults
}

AppSettings::AppSettings() {
    (void)reload(); // absent or unreadable values read as defaults
}

void AppSettings::setSettingsFile(std::string path) {
    std::lock_guard lock(g_fileMutex);
    g_settingsFile = std::move(path);
}

// Builds the new values aside and swaps them in at the end, so a reader sees either the old set or
// the new one. A failed file does not stop the load: the swap still happens and the error is
// returned afterwards. When both files fail, the second file's error is the one reported.
platform::Result<void> AppSettings::reload() {
    nlohmann::json values = nlohmann::json::object();
    std::optional<platform::Error> error;
    auto bundle = readObject(bundleSettingsPath());
    if (bundle.ok())
        values = bundle.value();
    else
        error = bundle.error();
    if (std::string file = overrideFilePath(); !file.empty()) {
        auto extra = readObject(file);
        if (extra.ok()) {
            // Merges top-level members only: a nested object in the second file replaces the
            // bundle's whole object, not single fields inside it.
            for (auto& [key, value] : extra.value().items())
                values[key] = value;
        } else {
            error = extra.error();
        }
    }
    std::lock_guard lock(m_mutex);
    m_values = std::move(values);
    if (error) return *error;
    return {};
}

std::string AppSettings::string(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

nlohmann::json AppSettings::value(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    return it == m_values.end() ? nlohmann::json() : *it;
}

void AppSettings::overrideValue(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(m_mutex);
    m_values[key] = std::move(value);
}

void AppSettings::rebase(const std::string& from, const std::string& to) {
    std::lock_guard lock(m_mutex);
    // Every text starts with the empty text, so an empty `from` would put `to` in front of all of
    // them.
    if (from.empty()) return;
    for (auto& [key, value] : m_values.items()) {
        if (!value.is_string()) continue;
        const auto& text = value.get_ref<const std::string&>();
        // With `from` "abc" and `to` "xy", "abc/1" becomes "xy/1". The new text is complete before
        // it is assigned, which matters because `text` refers into the value being replaced.
        if (text.starts_with(from)) value = to + text.substr(from.size());
    }
}

} // namespace veltrox
