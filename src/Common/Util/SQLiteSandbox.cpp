#include "Common/Util/SQLiteSandbox.h"

#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Sandbox.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace veltrox {

namespace {

using platform::FileCalls;

sqlite3_vfs* g_unix = nullptr;

bool inSandbox(std::string_view name) {
    const std::string root = platform::Sandbox::current().root();
    return name.size() > root.size() && name.starts_with(root) && name[root.size()] == '/';
}

// SQLite's files hold the user's data: owner-only whatever mode SQLite asks for.
int checkedOpen(const char* path, int flags, int mode) {
    return FileCalls::open(path, flags, static_cast<mode_t>(mode) & 0600);
}

int checkedUnlink(const char* path) {
    return FileCalls::unlink(path);
}

int checkedAccess(const char* path, int mode) {
    return FileCalls::access(path, mode);
}

int checkedStat(const char* path, struct stat* st) {
    return FileCalls::stat(path, *st);
}

// Only the resolution of a name asks, which names in the sandbox skip (fullPathname).
int checkedLstat(const char* path, struct stat* st) {
    return inSandbox(path) ? FileCalls::stat(path, *st) : ::lstat(path, st);
}

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    if (!name || !inSandbox(name)) return g_unix->xFullPathname(g_unix, name, size, out);
    // Kept as written: resolving a link on the way as text would name a file out there.
    const size_t length = std::strlen(name);
    if (length >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

} // namespace

void SQLiteSandbox::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_unix = sqlite3_vfs_find("unix");
        if (!g_unix) return; // a build without it has no file system to wrap
        const std::pair<const char*, sqlite3_syscall_ptr> calls[] = {
            {"open", reinterpret_cast<sqlite3_syscall_ptr>(&checkedOpen)},
            {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(&checkedUnlink)},
            {"access", reinterpret_cast<sqlite3_syscall_ptr>(&checkedAccess)},
            {"stat", reinterpret_cast<sqlite3_syscall_ptr>(&checkedStat)},
            {"lstat", reinterpret_cast<sqlite3_syscall_ptr>(&checkedLstat)},
        };
        for (const auto& [name, call] : calls)
            (void)g_unix->xSetSystemCall(g_unix, name, call);
        static sqlite3_vfs vfs = *g_unix;
        vfs.zName = kName;
        vfs.pNext = nullptr;
        vfs.xFullPathname = &fullPathname;
        sqlite3_vfs_register(&vfs, 1);
    });
}

} // namespace veltrox
