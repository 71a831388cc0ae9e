#include "platform/foundation/SandboxRoad.h"

#include "platform/foundation/Descriptor.h"
#include "platform/foundation/FolderTree.h"
#include "platform/foundation/Sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <random>

namespace platform::road {

namespace fs = std::filesystem;

namespace {

std::mutex g_hookMutex;
Files::BeforeRenameHook g_beforeRename;
FileCalls::FolderCheckedHook g_folderChecked;
std::atomic<bool> g_hasFolderChecked{false};

} // namespace

void folderChecked(const std::string& folder) {
    if (!g_hasFolderChecked.load(std::memory_order_relaxed)) return;
    FileCalls::FolderCheckedHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_folderChecked;
    }
    if (hook) hook(folder);
}

void setFolderCheckedHook(FileCalls::FolderCheckedHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_folderChecked = std::move(hook);
    g_hasFolderChecked = static_cast<bool>(g_folderChecked);
}

void setBeforeRenameHook(Files::BeforeRenameHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_beforeRename = std::move(hook);
}

std::string parentOf(const std::string& path) {
    auto parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A new file `prefix` + six characters in the folder `at`, made as mkstemp() makes one (owner-only,
// never an existing name); its name in `name`. -1 with errno set on failure.
int createTemporary(int at, const std::string& prefix, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool isBelow(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// Whether `path` lies in the current sandbox, whose files are the app's own.
bool inSandbox(const std::string& path) {
    return isBelow(path, Sandbox::current().root());
}

std::string nameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// `folder` opened as the base of the *at() calls that reach its entries, by default for that alone
// (O_PATH); `access` O_RDONLY when it is to be listed or flushed. A folder of the current sandbox is
// reached from the root one name at a time, and a name that is a symbolic link is not followed
// (ELOOP): a folder swapped for a link after it was checked is not gone through, whatever was looked
// at before. Other folders are opened as named. -1 with errno set on failure.
int openFolder(const std::string& folder, int access) {
    constexpr int kFlags = O_DIRECTORY | O_CLOEXEC;
    const std::string root = Sandbox::current().root();
    if (!isBelow(folder, root)) return ::open(folder.c_str(), access | kFlags);
    // The root's own path is followed as named (the system may put links there); the first name below
    // it is opened by that path, without following it, and each further name in the folder before.
    int fd = AT_FDCWD;
    size_t start = root.size() + 1;
    while (start < folder.size()) {
        const size_t end = std::min(folder.find('/', start), folder.size());
        const std::string name = folder.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        const std::string at = fd == AT_FDCWD ? root + "/" + name : name;
        int next = -1, code = EINVAL; // ".." would leave the folder it names
        if (name != "..") {
            next = tree::openFolderAt(fd, at, start >= folder.size() ? access : O_PATH);
            code = errno;
        }
        if (fd != AT_FDCWD) ::close(fd);
        errno = code;
        if (next < 0) return -1;
        fd = next;
    }
    if (fd == AT_FDCWD) fd = ::open(root.c_str(), access | kFlags);
    folderChecked(folder);
    return fd;
}

// `path` opened with `flags` when it is a regular file, `st` what it is. The open never waits (an
// open of a FIFO does until a writer comes) and, `noFollow`, refuses a symbolic link (ELOOP);
// anything but a regular file is refused with EINVAL. -1 with errno set on failure.
// A file of the sandbox is opened in its folder as openFolder() reaches it, so that no link on the way
// is followed either.
int openRegular(const std::string& path, int flags, bool noFollow, struct stat& st) {
    flags |= O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    if (inSandbox(path)) {
        const Descriptor folder(openFolder(parentOf(path)));
        if (folder.get() < 0) return -1;
        fd = ::openat(folder.get(), nameOf(path).c_str(), flags | O_NOFOLLOW, 0600);
    } else {
        fd = ::open(path.c_str(), flags | (noFollow ? O_NOFOLLOW : 0), 0600);
    }
    if (fd < 0) return -1;
    // A regular file ignores O_NONBLOCK: its reads and writes wait for the disk as ever.
    const int code = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (code == 0) return fd;
    ::close(fd);
    errno = code;
    return -1;
}

// The folder of `path` opened as openFolder() opens it (with `access`), and the name of `path` in it
// in `name`. -1 with errno set on failure.
int openParent(const std::string& path, std::string& name, int access) {
    name = nameOf(path);
    return openFolder(parentOf(path), access);
}

// A temporary beside `path`, filled by `fill` (answering 0 or an errno value), given `mode`, flushed
// and renamed to `path`: over what is there when `replace`, else only where nothing is (EEXIST). The
// temporary is made and renamed in the folder as openFolder() reached it, so that a folder of the
// sandbox swapped for a link meanwhile is not written through.
Result<void> renameIntoPlace(const std::string& path, const std::function<int(int fd)>& fill, mode_t mode,
                             Placing placing) {
    std::string name;
    const Descriptor at(openParent(path, name, O_RDONLY)); // flushed after the rename
    const std::string folder = parentOf(path);
    if (at.get() < 0) return Files::error("create a temporary file in", folder, errno);
    std::string temp;
    int fd = createTemporary(at.get(), "." + name + ".tmp-", temp);
    if (fd < 0) return Files::error("create a temporary file in", folder, errno);
    auto fail = [&](const std::string& operation, int code) -> Result<void> {
        if (fd >= 0) ::close(fd);
        ::unlinkat(at.get(), temp.c_str(), 0);
        return Files::error(operation, path, code);
    };
    if (int code = fill(fd)) return fail("write", code);
    if (::fchmod(fd, mode) != 0) return fail("set permissions of", errno);
    const bool flush = placing == Placing::ReplaceFlushed;
    if (flush && ::fsync(fd) != 0) return fail("flush", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("write", errno);

    Files::BeforeRenameHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_beforeRename;
    }
    if (hook) {
        auto injected = hook(path);
        if (!injected.ok()) {
            ::unlinkat(at.get(), temp.c_str(), 0);
            return injected;
        }
    }
    if (placing == Placing::ReplaceFlushed) {
        if (::renameat(at.get(), temp.c_str(), at.get(), name.c_str()) != 0) return fail("replace", errno);
    } else if (::renameat2(at.get(), temp.c_str(), at.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        // A file system without the flag: a second name for the temporary, refused where one is.
        if (errno != EINVAL || ::linkat(at.get(), temp.c_str(), at.get(), name.c_str(), 0) != 0)
            return fail("create", errno);
        ::unlinkat(at.get(), temp.c_str(), 0);
    }
    if (flush) ::fsync(at.get());
    return {};
}

} // namespace platform::road
