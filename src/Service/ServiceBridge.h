// FIXME: a stand-in for platform/foundation's UserDefaults, Json, Bundle, Sandbox and UUID while
// they are being written. Each function here goes once its foundation counterpart is on main.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrox::servicebridge {

// The app's pretty JSON form: one member or element per line, two-space indent, "key" : value.
std::string writeJson(const nlohmann::json& value);
// A new random UUID: 36 characters, upper-case hexadecimal, groups of 8-4-4-4-12.
std::string makeUUID();
// The bundle's "CFBundleVersion".
std::string bundleVersion();
// The sandbox's Documents folder; tests and benchmarks point it at a folder of their own.
std::filesystem::path documentsPath();
void setDocumentsPath(std::filesystem::path path);

// The user defaults (process memory only in this stand-in).
nlohmann::json defaultValue(const std::string& key);
// The value as text; the empty text when absent or not text.
std::string defaultString(const std::string& key);
void setDefault(const std::string& key, nlohmann::json value);
void removeDefault(const std::string& key);
void resetDefaults();

} // namespace veltrox::servicebridge

namespace veltrox::servicebridge {

// The device facts the HTTP clients' default headers name.
struct DeviceFacts {
    std::string bundleIdentifier;
    std::string systemName;
    std::string systemVersion;
    std::string model;
    double scale = 0; // 0 when the screen reports none
    std::vector<std::string> preferredLanguages;
};
DeviceFacts deviceFacts();

} // namespace veltrox::servicebridge
