#include "platform/foundation/Sandbox.h"

#include "platform/foundation/Descriptor.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/FolderTree.h"

#include <fcntl.h>

#include <filesystem>

#include <cstdlib>
#include <mutex>
#include <set>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string defaultRoot() {
    if (const char* dir = std::getenv("VELTROX_SANDBOX_DIR"); dir && *dir) return dir;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/veltrox/sandbox";
}

std::mutex g_mutex;
std::string& currentRoot() {
    static std::string* root = new std::string(defaultRoot());
    return *root;
}

} // namespace

Sandbox::Sandbox(std::string root) : m_root(std::move(root)) {
    while (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

Sandbox Sandbox::current() {
    std::lock_guard lock(g_mutex);
    return Sandbox(currentRoot());
}

void Sandbox::setCurrent(const std::string& root) {
    Sandbox normalised(root);
    std::lock_guard lock(g_mutex);
    currentRoot() = normalised.root();
}

std::string Sandbox::folder(std::string_view relative) const {
    std::string path = m_root + "/" + std::string(relative);
    // A folder that cannot be made shows up as a clear error at the first read or write in it.
    (void)Files::createDirectories(path);
    restrictToOwner(relative);
    return path;
}

void Sandbox::restrictToOwner(std::string_view relative) const {
    // What an older install left open to others becomes owner-only: the root, each folder on the
    // way, and, the first time the root is met, every file and folder below it (files 0600); once
    // per process (the accessors are called often).
    static std::mutex mutex;
    static auto* done = new std::set<std::string>();
    std::string path = m_root;
    std::lock_guard lock(mutex);
    if (done->insert(path).second) {
        // Reached from the root's parent by descriptor, each folder below opened through no link.
        const Descriptor parent(
            ::open(fs::path(path).parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (parent.get() >= 0) (void)tree::restrictToOwnerAt(parent.get(), fs::path(path).filename(), true);
    }
    while (true) {
        if (done->insert(path).second) (void)Files::restrictToOwner(path);
        if (relative.empty()) break;
        size_t slash = relative.find('/');
        path += "/" + std::string(relative.substr(0, slash));
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
    }
}

std::string Sandbox::documents() const {
    return folder("Documents");
}
std::string Sandbox::library() const {
    return folder("Library");
}
std::string Sandbox::caches() const {
    return folder("Library/Caches");
}
std::string Sandbox::preferences() const {
    return folder("Library/Preferences");
}
std::string Sandbox::tmp() const {
    return folder("tmp");
}

} // namespace platform
