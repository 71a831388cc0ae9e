#include "platform/foundation/Files.h"

#include "platform/foundation/Descriptor.h"
#include "platform/foundation/FolderTree.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SandboxRoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

using road::inSandbox;
using road::nameOf;
using road::openFolder;
using road::openParent;
using road::openRegular;
using road::parentOf;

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

// A file of the sandbox opened as `fd` (`st` what it is) becomes owner-only, whatever an older
// install left. The mode is set on the open file: a name changed meanwhile changes nothing else.
void restrictOpenFile(int fd, const struct stat& st, bool own) {
    if (mode_t mode = tree::ownerOnlyMode(st); mode && own) (void)::fchmod(fd, mode);
}

// `path` opened for reading as a regular file: a file of the sandbox is the app's own, whose links
// are not followed, and it becomes owner-only.
int openForReading(const std::string& path, struct stat& st) {
    const bool own = inSandbox(path);
    const int fd = openRegular(path, O_RDONLY, own, st);
    if (fd >= 0) restrictOpenFile(fd, st, own);
    return fd;
}

// What `path` is: a file of the sandbox found in its folder as openFolder() reaches it, never through
// a link; any other (the bundle's, looked up by name many times a start) by its path in one call,
// following a link where `follow` asks for it. False with errno set when there is nothing.
bool statOf(const std::string& path, struct stat& st, bool follow) {
    if (!inSandbox(path)) return (follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0;
    std::string name;
    const Descriptor at(openParent(path, name));
    return at.get() >= 0 && ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// `path` renamed beside itself as "<name>.corrupt-<unix time>" (with "-<n>" when that is taken), in
// the folder `at` (the folder `path` names, reached by descriptor).
Result<std::string> moveAsideAt(int at, const std::string& path) {
    const std::string folder = parentOf(path);
    const std::string stem =
        nameOf(path) + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    struct stat st;
    for (int n = 1; ::fstatat(at, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n)
        aside = stem + "-" + std::to_string(n);
    if (::renameat(at, nameOf(path).c_str(), at, aside.c_str()) != 0)
        return Files::error("rename " + path + " to", folder + "/" + aside, errno);
    return folder + "/" + aside;
}

// moveAsideAt() with the log line that tells why and where the file went.
Result<std::string> setAsideAt(int at, const std::string& path, const std::string& why) {
    auto aside = moveAsideAt(at, path);
    Log::warn(why + "; " + (aside.ok() ? "kept it as " + aside.value() : aside.error().description));
    return aside;
}

// The folder `name` of the sandbox's folder `at` (its path `path`), made when missing, opened with
// `access`: a link under its name is set aside as damage and the folder made in its place. -1 with
// errno set on failure.
int openOrMakeFolder(int at, const std::string& name, const std::string& path, int access) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = tree::openFolderAt(at, name, access);
        if (fd >= 0) return fd;
        if (errno == ELOOP)
            (void)setAsideAt(at, path, "Files: " + path + " is a link, not a folder of the sandbox");
        else if (errno != ENOENT || (::mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST))
            return -1;
    }
    errno = ELOOP; // a link again each time it was set aside
    return -1;
}

// mkdir -p by path, for folders outside the current sandbox and for its root. Folders it makes are
// owner-only; one that appears meanwhile is fine.
Result<void> createByPath(const std::string& path) {
    if (struct stat st; ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    const fs::path folder(path);
    if (folder.has_parent_path() && folder.parent_path() != folder && folder.has_relative_path()) {
        auto parent = createByPath(folder.parent_path().string());
        if (!parent.ok()) return parent;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Files::error("create folder", path, errno);
    if (struct stat st; ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Files::error("create folder", path, ENOTDIR);
    return {};
}

} // namespace

Error Files::error(const std::string& operation, const std::string& path, int code) {
    return Error{"Files", code, "Files: cannot " + operation + " " + path + ": " + std::strerror(code)};
}

bool Files::exists(const std::string& path) {
    struct stat st;
    return statOf(path, st, false);
}

bool Files::isDirectory(const std::string& path) {
    struct stat st;
    return statOf(path, st, true) && S_ISDIR(st.st_mode);
}

Result<void> Files::createDirectories(const std::string& path) {
    const std::string root = Sandbox::current().root();
    if (!road::isBelow(path, root)) return createByPath(path);
    // The root's own path is followed as named (see openFolder); each folder below it is opened from
    // the one above without following a link, and made there when missing.
    if (auto made = createByPath(root); !made.ok()) return made;
    Descriptor at(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0) return error("create folder", root, errno);
    std::string reached = root;
    for (size_t start = root.size() + 1; start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") return error("create folder", path, EINVAL);
        reached += "/" + name;
        const bool last = start >= path.size() || path.find_first_not_of("/.", start) == std::string::npos;
        at = Descriptor(openOrMakeFolder(at.get(), name, reached, last ? O_RDONLY : O_PATH));
        if (at.get() < 0) return error("create folder", path, errno);
        road::folderChecked(reached);
    }
    // A folder of the sandbox an older install left open to others becomes owner-only: set on the
    // folder opened, so that nothing else changes.
    if (struct stat st; ::fstat(at.get(), &st) == 0)
        if (mode_t mode = tree::ownerOnlyMode(st)) (void)::fchmod(at.get(), mode);
    return {};
}

Result<void> Files::restrictToOwner(const std::string& path) {
    // In its folder as openFolder() reaches it: nothing out there behind a link on the way changes.
    std::string name;
    const Descriptor at(openParent(path, name));
    const int code = at.get() < 0 ? errno : tree::restrictToOwnerAt(at.get(), name);
    if (code == 0 || code == ENOENT) return {};
    return error("set permissions of", path, code);
}

Result<void> Files::copy(const std::string& from, const std::string& to) {
    std::string fromName, toName;
    const Descriptor source(openParent(from, fromName));
    const Descriptor target(openParent(to, toName));
    const bool follow = !inSandbox(from);
    struct stat st;
    if (source.get() < 0 ||
        ::fstatat(source.get(), fromName.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return error("copy", from, errno);
    if (target.get() < 0) return error("copy to", to, errno);
    if (int code = tree::copyEntry(source.get(), fromName, target.get(), toName, follow))
        return error("copy to", to, code);
    return {};
}

Result<void> Files::remove(const std::string& path) {
    // Found in its folder as openFolder() reaches it and removed from there; a folder's entries from
    // the folder opened, one level at a time (tree::removeEntry).
    std::string name;
    const Descriptor at(openParent(path, name));
    const int code = at.get() < 0 ? errno : tree::removeEntry(at.get(), name);
    if (code) return error("remove", path, code);
    return {};
}

Result<void> Files::move(const std::string& from, const std::string& to) {
    std::string fromName, toName;
    const Descriptor source(openParent(from, fromName));
    const Descriptor target(openParent(to, toName));
    if (source.get() < 0 || target.get() < 0 ||
        ::renameat(source.get(), fromName.c_str(), target.get(), toName.c_str()) != 0)
        return error("rename " + from + " to", to, errno);
    return {};
}

Result<void> Files::writeAtomically(const std::string& path, std::string_view data, mode_t mode) {
    return road::renameIntoPlace(
        path, [data](int fd) { return writeAll(fd, data); }, mode, road::Placing::ReplaceFlushed);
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

Result<std::string> Files::setAside(const std::string& path, const std::string& why) {
    // A folder on the way that is a link is the damage: the file's name stands for one out there.
    if (auto link = linkOnTheWay(parentOf(path))) return setAsideLink(*link);
    const Descriptor at(openFolder(parentOf(path)));
    if (at.get() < 0) {
        Error failed = error("set aside", path, errno);
        Log::warn(why + "; " + failed.description);
        return failed;
    }
    return setAsideAt(at.get(), path, why);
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
    if (!statOf(path, st, true)) return std::nullopt;
    return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                        int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Result<uint64_t> Files::size(const std::string& path) {
    struct stat st;
    if (!statOf(path, st, true)) return error("measure", path, errno);
    if (S_ISREG(st.st_mode)) return static_cast<uint64_t>(st.st_size);
    if (!S_ISDIR(st.st_mode)) return error("measure", path, S_ISLNK(st.st_mode) ? ELOOP : EINVAL);
    const Descriptor folder(openFolder(path, O_RDONLY));
    uint64_t total = 0;
    const int code = folder.get() < 0 ? errno : tree::addSizes(folder.get(), total);
    if (code) return error("measure", path, code);
    return total;
}

Result<std::vector<std::string>> Files::list(const std::string& folder) {
    const Descriptor at(openFolder(folder, O_RDONLY));
    std::vector<std::string> names;
    const int code = at.get() < 0 ? errno : tree::namesIn(at.get(), names);
    if (code) return error("list", folder, code);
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
    const Descriptor at(openFolder(folder, O_RDONLY));
    std::vector<std::string> names;
    if (at.get() < 0 || tree::namesIn(at.get(), names) != 0) return;
    // writeAtomically()'s temporaries: "." + the file's name + ".tmp-" + six characters of mkstemp.
    constexpr std::string_view kMark = ".tmp-";
    constexpr size_t kUnique = 6;
    for (const std::string& entry : names) {
        if (entry.size() < 1 + kMark.size() + kUnique || entry[0] != '.') continue;
        const size_t mark = entry.size() - kUnique - kMark.size();
        if (entry.compare(mark, kMark.size(), kMark) != 0) continue;
        if (!name.empty() && std::string_view(entry).substr(1, mark - 1) != name) continue;
        // Removed from the folder opened, a regular file alone.
        if (struct stat st;
            ::fstatat(at.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(at.get(), entry.c_str(), 0);
    }
}

void Files::setBeforeRenameHookForTesting(BeforeRenameHook hook) {
    road::setBeforeRenameHook(std::move(hook));
}

} // namespace platform
