#include "platform/foundation/Files.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::mutex g_hookMutex;
Files::BeforeRenameHook g_beforeRename;

Result<void> fromErrorCode(const std::string& operation, const std::string& path, const std::error_code& ec) {
    if (!ec) return {};
    return Files::error(operation, path, ec.value());
}

// Writes all of `data` to `fd`, retrying short writes and EINTR. Returns 0 or an errno value.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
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

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// `folder` opened as the base of the *at() calls that reach its entries, by default for that alone
// (O_PATH); `access` O_RDONLY when it is to be listed or flushed. A folder of the current sandbox is
// reached from the root one name at a time, and a name that is a symbolic link is not followed
// (ELOOP): a folder swapped for a link after it was checked is not gone through, whatever was looked
// at before. Other folders are opened as named. -1 with errno set on failure.
int openFolder(const std::string& folder, int access = O_PATH) {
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
            next = ::openat(fd, at.c_str(), (start >= folder.size() ? access : O_PATH) | kFlags | O_NOFOLLOW);
            code = errno;
            // A link opened as a folder without being followed reads as no folder: it is told apart.
            if (struct stat st; next < 0 && code == ENOTDIR &&
                                ::fstatat(fd, at.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISLNK(st.st_mode))
                code = ELOOP;
        }
        if (fd != AT_FDCWD) ::close(fd);
        errno = code;
        if (next < 0) return -1;
        fd = next;
    }
    return fd == AT_FDCWD ? ::open(root.c_str(), access | kFlags) : fd;
}

// The first folder on the way from the sandbox's root to `folder` (`folder` included) that is a
// symbolic link; nothing when there is none or `folder` lies outside the current sandbox.
std::optional<std::string> linkOnTheWay(const std::string& folder) {
    size_t end = Sandbox::current().root().size();
    if (!inSandbox(folder)) return std::nullopt;
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string part = folder.substr(0, end);
        struct stat st;
        if (::lstat(part.c_str(), &st) != 0) return std::nullopt; // nothing below a missing one
        if (S_ISLNK(st.st_mode)) return part;
    }
    return std::nullopt;
}

// A folder of the current sandbox is the app's own, never a link: a symbolic link under the name of
// one on the way from the root to `folder` (`folder` included) is set aside (Files::setAside), so
// that nothing is made, removed or written through it and the folder starts anew.
Result<std::string> setAsideLink(const std::string& link) {
    return Files::setAside(link, "Files: " + link + " is a link, not a folder of the sandbox");
}

void setAsideLinkedFolders(const std::string& folder) {
    if (auto link = linkOnTheWay(folder)) (void)setAsideLink(*link);
}

// The mode without group and other permissions when `st` is a file or folder of ours that has some;
// 0 when nothing is to change.
mode_t ownerOnlyMode(const struct stat& st) {
    // The mode first: asking for the user id is a system call, and most files need nothing.
    if (!(st.st_mode & 077) || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) || st.st_uid != ::geteuid())
        return 0;
    return st.st_mode & 07700;
}

// A file of the sandbox opened as `fd` (`st` what it is) becomes owner-only, whatever an older
// install left. The mode is set on the open file: a name changed meanwhile changes nothing else.
void restrictOpenFile(int fd, const struct stat& st, bool own) {
    if (mode_t mode = ownerOnlyMode(st); mode && own) (void)::fchmod(fd, mode);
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

// `path` opened for reading as a regular file: a file of the sandbox is the app's own, whose links
// are not followed, and it becomes owner-only.
int openForReading(const std::string& path, struct stat& st) {
    const bool own = inSandbox(path);
    const int fd = openRegular(path, O_RDONLY, own, st);
    if (fd >= 0) restrictOpenFile(fd, st, own);
    return fd;
}

} // namespace

Error Files::error(const std::string& operation, const std::string& path, int code) {
    return Error{"Files", code, "Files: cannot " + operation + " " + path + ": " + std::strerror(code)};
}

bool Files::exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<void> Files::createDirectories(const std::string& path) {
    setAsideLinkedFolders(path);
    if (struct stat st; ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // A folder of the sandbox an older install left open to others becomes owner-only.
        if (mode_t mode = ownerOnlyMode(st); mode && inSandbox(path)) (void)::chmod(path.c_str(), mode);
        return {};
    }
    // Parents first, each made owner-only; one that appears meanwhile is fine.
    const fs::path folder(path);
    if (folder.has_parent_path() && folder.parent_path() != folder && folder.has_relative_path()) {
        auto parent = createDirectories(folder.parent_path().string());
        if (!parent.ok()) return parent;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return error("create folder", path, errno);
    if (!isDirectory(path)) return error("create folder", path, ENOTDIR);
    return {};
}

Result<void> Files::restrictToOwner(const std::string& path) {
    // In its folder as openFolder() reaches it: nothing out there behind a link on the way changes.
    const Descriptor at(openFolder(parentOf(path)));
    const std::string name = nameOf(path);
    struct stat st;
    if (at.get() < 0 || ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Result<void>{} : error("inspect", path, errno);
    if (mode_t mode = ownerOnlyMode(st); mode && ::fchmodat(at.get(), name.c_str(), mode, 0) != 0)
        return error("set permissions of", path, errno);
    return {};
}

Result<void> Files::copy(const std::string& from, const std::string& to) {
    if (!exists(from)) return error("copy", from, ENOENT);
    if (exists(to)) return error("copy to", to, EEXIST);
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) return fromErrorCode("copy to", to, ec);
    auto ownerOnly = [](const fs::path& p) {
        std::error_code ignored;
        auto status = fs::symlink_status(p, ignored);
        if (fs::is_directory(status))
            ::chmod(p.c_str(), 0700);
        else if (fs::is_regular_file(status))
            ::chmod(p.c_str(), 0600);
    };
    ownerOnly(to);
    if (isDirectory(to))
        for (fs::recursive_directory_iterator it(to, ec), end; !ec && it != end; it.increment(ec))
            ownerOnly(it->path());
    return fromErrorCode("copy to", to, ec);
}

Result<void> Files::remove(const std::string& path) {
    if (inSandbox(path)) {
        // Found in its folder as openFolder() reaches it; a file goes from there.
        const Descriptor at(openFolder(parentOf(path)));
        struct stat st;
        if (at.get() < 0 || ::fstatat(at.get(), nameOf(path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return error("remove", path, errno);
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(at.get(), nameOf(path).c_str(), 0) != 0) return error("remove", path, errno);
            return {};
        }
    }
    if (!exists(path)) return error("remove", path, ENOENT);
    std::error_code ec;
    fs::remove_all(path, ec);
    return fromErrorCode("remove", path, ec);
}

Result<void> Files::move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return error("rename " + from + " to", to, errno);
    return {};
}

Result<void> Files::writeAtomically(const std::string& path, std::string_view data, mode_t mode) {
    // The temporary is made and renamed in the folder as openFolder() reached it: a folder of the
    // sandbox swapped for a link meanwhile is not written through.
    const std::string folder = parentOf(path);
    const std::string name = nameOf(path);
    const Descriptor at(openFolder(folder, O_RDONLY)); // flushed after the rename
    if (at.get() < 0) return error("create a temporary file in", folder, errno);
    std::string temp;
    int fd = createTemporary(at.get(), "." + name + ".tmp-", temp);
    if (fd < 0) return error("create a temporary file in", folder, errno);
    auto fail = [&](const std::string& operation, int code) -> Result<void> {
        if (fd >= 0) ::close(fd);
        ::unlinkat(at.get(), temp.c_str(), 0);
        return error(operation, path, code);
    };
    if (int code = writeAll(fd, data)) return fail("write", code);
    if (::fchmod(fd, mode) != 0) return fail("set permissions of", errno);
    if (::fsync(fd) != 0) return fail("flush", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("write", errno);

    BeforeRenameHook hook;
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
    if (::renameat(at.get(), temp.c_str(), at.get(), name.c_str()) != 0) return fail("replace", errno);
    ::fsync(at.get());
    return {};
}

Result<void> Files::writeAtomically(const std::string& path, const Bytes& data, mode_t mode) {
    return writeAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                           mode);
}

Result<void> Files::append(const std::string& path, std::string_view data) {
    struct stat st;
    int fd = openRegular(path, O_WRONLY | O_APPEND | O_CREAT, true, st);
    if (fd < 0) return error("open for appending", path, errno);
    restrictOpenFile(fd, st, inSandbox(path));
    int code = writeAll(fd, data);
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code) return error("append to", path, code);
    return {};
}

Result<AppendFile> AppendFile::open(const std::string& path) {
    struct stat st;
    int fd = openRegular(path, O_WRONLY | O_APPEND, true, st);
    if (fd < 0) return Files::error("open for appending", path, errno);
    restrictOpenFile(fd, st, inSandbox(path));
    return AppendFile(fd, path, static_cast<uint64_t>(st.st_size));
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_size(other.m_size) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_size = other.m_size;
    }
    return *this;
}

AppendFile::~AppendFile() {
    if (m_fd >= 0) ::close(m_fd);
}

Result<void> AppendFile::append(std::string_view data) {
    if (int code = writeAll(m_fd, data)) return Files::error("append to", m_path, code);
    return {};
}

Result<Files::Bytes> Files::readBytes(const std::string& path, size_t limit) {
    auto text = readText(path, limit);
    if (!text.ok()) return text.error();
    const std::string& s = text.value();
    return Bytes(s.begin(), s.end());
}

namespace {

// Up to `limit` bytes from the descriptor's position; closes it.
Result<std::string> readOpenFile(int fd, const std::string& path, size_t limit) {
    std::string out;
    char buffer[65536];
    while (out.size() < limit) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            return Files::error("read", path, code);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

} // namespace

Result<std::string> Files::readText(const std::string& path, size_t limit) {
    struct stat st;
    int fd = openForReading(path, st);
    if (fd < 0) return error("read", path, errno);
    return readOpenFile(fd, path, limit);
}

Result<std::string> Files::readWhole(const std::string& path, size_t largest) {
    struct stat st;
    int fd = openForReading(path, st);
    if (fd < 0) return error("read", path, errno);
    if (static_cast<uint64_t>(st.st_size) > largest) {
        ::close(fd);
        return error("read", path, EFBIG);
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    auto text = readOpenFile(fd, path, largest == SIZE_MAX ? largest : largest + 1);
    if (text.ok() && text.value().size() > largest) return error("read", path, EFBIG);
    return text;
}

bool Files::isDamage(const Error& error) {
    // ENXIO: an open for writing of a FIFO no one reads, or of a socket; EISDIR: of a folder.
    return error.domain == "Files" && (error.code == ELOOP || error.code == EINVAL || error.code == ENXIO ||
                                       error.code == EISDIR || error.code == EFBIG);
}

Result<std::string> Files::readKept(const std::string& path, size_t largest) {
    auto read = readWhole(path, largest);
    if (!read.ok() && isDamage(read.error())) (void)setAside(path, read.error().description);
    return read;
}

namespace {

// `path` renamed beside itself as "<name>.corrupt-<unix time>" (with "-<n>" when that is taken), in
// its folder as openFolder() reaches it.
Result<std::string> moveAside(const std::string& path) {
    const std::string folder = parentOf(path);
    const Descriptor at(openFolder(folder));
    if (at.get() < 0) return Files::error("set aside", path, errno);
    const std::string stem =
        nameOf(path) + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    struct stat st;
    for (int n = 1; ::fstatat(at.get(), aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n)
        aside = stem + "-" + std::to_string(n);
    if (::renameat(at.get(), nameOf(path).c_str(), at.get(), aside.c_str()) != 0)
        return Files::error("rename " + path + " to", folder + "/" + aside, errno);
    return folder + "/" + aside;
}

} // namespace

Result<std::string> Files::setAside(const std::string& path, const std::string& why) {
    // A folder on the way that is a link is the damage: the file's name stands for one out there.
    if (auto link = linkOnTheWay(parentOf(path))) return setAsideLink(*link);
    auto aside = moveAside(path);
    Log::warn(why + "; " + (aside.ok() ? "kept it as " + aside.value() : aside.error().description));
    return aside;
}

Result<std::string> Files::readTail(const std::string& path, size_t bytes) {
    struct stat st;
    int fd = openForReading(path, st);
    if (fd < 0) return error("read", path, errno);
    const auto size = static_cast<uint64_t>(st.st_size);
    const uint64_t start = size > bytes ? size - bytes : 0;
    if (::lseek(fd, static_cast<off_t>(start), SEEK_SET) < 0) {
        const int code = errno;
        ::close(fd);
        return error("read", path, code);
    }
    return readOpenFile(fd, path, bytes);
}

std::optional<FileIdentity> Files::identity(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                        int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Result<uint64_t> Files::size(const std::string& path) {
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (ec) return error("measure", path, ec.value());
    if (!fs::is_directory(status)) {
        auto bytes = fs::file_size(path, ec);
        if (ec) return error("measure", path, ec.value());
        return static_cast<uint64_t>(bytes);
    }
    uint64_t total = 0;
    fs::recursive_directory_iterator it(path, ec), end;
    if (ec) return error("measure", path, ec.value());
    for (; it != end; it.increment(ec)) {
        if (ec) return error("measure", path, ec.value());
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) total += it->file_size(ec);
        if (ec) return error("measure", it->path().string(), ec.value());
    }
    if (ec) return error("measure", path, ec.value());
    return total;
}

Result<std::vector<std::string>> Files::list(const std::string& folder) {
    Descriptor at(openFolder(folder, O_RDONLY));
    DIR* entries = at.get() < 0 ? nullptr : ::fdopendir(at.get());
    if (!entries) return error("list", folder, errno);
    at.release(); // closedir() closes it
    std::vector<std::string> names;
    int code = 0;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(entries);
        if (!entry) {
            code = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(entries);
    if (code) return error("list", folder, code);
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::string> Files::childPath(const std::string& folder, std::string_view name) {
    const std::string shown(name.substr(0, name.find('\0')));
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return Error{"Files", EINVAL,
                     "Files: refused the name \"" + shown + "\" in " + folder +
                         ": it would not name an entry inside that folder"};
    if (!folder.empty() && folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

void Files::removeStaleTemporaries(const std::string& folder, std::string_view name) {
    setAsideLinkedFolders(folder);
    auto names = list(folder);
    if (!names.ok()) return;
    // writeAtomically()'s temporaries: "." + the file's name + ".tmp-" + six characters of mkstemp.
    constexpr std::string_view kMark = ".tmp-";
    constexpr size_t kUnique = 6;
    for (const std::string& entry : names.value()) {
        if (entry.size() < 1 + kMark.size() + kUnique || entry[0] != '.') continue;
        const size_t mark = entry.size() - kUnique - kMark.size();
        if (entry.compare(mark, kMark.size(), kMark) != 0) continue;
        if (!name.empty() && std::string_view(entry).substr(1, mark - 1) != name) continue;
        const std::string path = folder + "/" + entry;
        if (struct stat st; ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
}

void Files::setBeforeRenameHookForTesting(BeforeRenameHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_beforeRename = std::move(hook);
}

} // namespace platform
