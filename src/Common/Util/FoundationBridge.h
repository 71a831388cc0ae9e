// FIXME: a stand-in for platform/foundation's Sandbox, Bundle, Files, Dates and Json while they are
// being written. Each function here goes once its foundation counterpart is on main.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox::bridge {

// The sandbox's Documents folder, Library/Caches folder and the bundle folder.
std::string documentsPath();
std::string cachesPath();
// The path of resource `name`.`type` in the bundle, or the empty text when it is not there.
std::string bundlePathForResource(const std::string& name, const std::string& type);
// Tests point the sandbox and the bundle at folders of their own.
void setSandboxRoot(const std::string& root);
void setBundleRoot(const std::string& root);

bool fileExists(const std::string& path);
bool createDirectories(const std::string& path);
// Writes `data` to a temporary file beside `path` and renames it over `path`.
platform::Result<void> writeAtomically(const std::string& path, const std::string& data);
platform::Result<void> appendToFile(const std::string& path, const std::string& data);
platform::Result<std::string> readFile(const std::string& path);
platform::Result<void> removeItem(const std::string& path);
platform::Result<void> copyItem(const std::string& from, const std::string& to);

// The text of a user default, the empty text when absent; tests set them.
std::string userDefaultString(const std::string& key);
void setUserDefaultString(const std::string& key, const std::string& value);

// The main loop's clock.
platform::TimeInterval now();
// `time` in local time with a date pattern ("yyyy-MM-dd HH:mm:ss", "YYYYMMdd", "[yyyy-MM-dd HH-mm-ss]").
std::string formatDate(platform::TimeInterval time, const std::string& pattern);
// True when `text` is well-formed UTF-8.
bool isValidUtf8(const std::string& text);

// The app's pretty JSON form: "key" : value, two-space indent.
std::string writeJson(const nlohmann::json& value);

} // namespace veltrox::bridge
