/*
 * Finds the bundle folder and looks up resources and Info.plist values in it. The main root is
 * worked out on first use, then kept in a process-wide string guarded by a mutex. main() copies it
 * into a Bundle, so a later setMainRoot() affects only bundles made afterwards.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string defaultRoot() {
    if (const char* dir = std::getenv("VELTROX_BUNDLE_DIR"); dir && *dir) return dir;
    std::error_code ec;
    fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // For /a/b/c/d/app this tries /a/b/c/d, /a/b/c, /a/b and /a, and the nearest match wins.
    for (int up = 0; !ec && up <= 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
        if (Files::exists((folder / "bundle" / "Info.plist").string())) return (folder / "bundle").string();
        // The parent of the root path is the root itself, so going on would only test it again.
        if (folder == folder.root_path()) break;
    }
    return {};
}

std::mutex g_mutex;
std::string& mainRoot() {
    // Allocated and never freed, so it stays usable while statics are being destroyed.
    static std::string* root = new std::string(defaultRoot());
    return *root;
}

// Compares whole path parts: "a/../b" is refused, but "a..b" passes.
bool isSafeRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

} // namespace

Bundle Bundle::main() {
    std::lock_guard lock(g_mutex);
    return Bundle(mainRoot());
}

void Bundle::setMainRoot(const std::string& root) {
    std::lock_guard lock(g_mutex);
    mainRoot() = root;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type) const {
    std::string file = name;
    if (!type.empty()) {
        std::string suffix = "." + type;
        // "404.png" with type "png" stays as it is, while "404" becomes "404.png"; a bare ".png"
        // is no longer than the suffix and gets it appended.
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            file += suffix;
    }
    if (m_root.empty() || !isSafeRelative(file)) return std::nullopt;

    // Breadth first: the root, then each level of subfolders in name order.
    std::deque<std::string> folders{m_root};
    while (!folders.empty()) {
        std::string folder = folders.front();
        folders.pop_front();
        std::string candidate = folder + "/" + file;
        if (Files::exists(candidate)) return candidate;
        auto names = Files::list(folder);
        // A folder that cannot be listed is skipped and the search goes on with the rest.
        if (!names.ok()) continue;
        for (const auto& entry : names.value()) {
            std::string child = folder + "/" + entry;
            if (Files::isDirectory(child)) folders.push_back(child);
        }
    }
    return std::nullopt;
}

Result<PlistValue> Bundle::infoDictionary() const {
    if (m_root.empty()) return Error{"Bundle", 0, "Bundle: no bundle folder (set VELTROX_BUNDLE_DIR)"};
    return PropertyList::readFile(m_root + "/Info.plist");
}

// Calls infoDictionary() anew each time; a failed read looks the same to the caller as a missing
// key.
std::optional<std::string> Bundle::infoValue(const std::string& key) const {
    auto info = infoDictionary();
    if (!info.ok()) return std::nullopt;
    const PlistValue* value = info.value().find(key);
    if (!value || !value->string()) return std::nullopt;
    return *value->string();
}

} // namespace platform
