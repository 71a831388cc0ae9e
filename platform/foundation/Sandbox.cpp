#include "platform/foundation/Sandbox.h"

#include "platform/foundation/Files.h"

#include <cstdlib>
#include <mutex>
#include <set>

namespace platform {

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

std::string Sandbox::folder(const char* relative) const {
    std::string path = m_root + "/" + relative;
    // A folder that cannot be made shows up as a clear error at the first read or write in it.
    (void)Files::createDirectories(path);
    restrictToOwner(relative);
    return path;
}

void Sandbox::restrictToOwner(std::string_view relative) const {
    // Folders an older install left open to others become owner-only: the root and each folder on
    // the way, once per process (the accessors are called often).
    static std::mutex mutex;
    static auto* done = new std::set<std::string>();
    std::string path = m_root;
    std::lock_guard lock(mutex);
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
