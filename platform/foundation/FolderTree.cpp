#include "platform/foundation/FolderTree.h"

#include "platform/foundation/Descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::tree {

namespace {

// Folders nested deeper than this are refused (ELOOP): each level holds a descriptor open.
constexpr int kDeepest = 64;

// Copies the rest of `from` to `to`: in the kernel where the file systems let it (no pass through
// this process's memory), else read and written here, retrying short writes and EINTR.
int copyContentFrom(int from, int to) {
    while (true) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (n > 0) continue;
        if (n == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
        break; // on from where it stopped, by read and write
    }
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return errno;
            done += written;
        }
    }
}

int removeEntry(int at, const std::string& name, int depth) {
    if (::unlinkat(at, name.c_str(), 0) == 0) return 0;
    if (errno != EISDIR) return errno;
    if (depth > kDeepest) return ELOOP;
    const Descriptor folder(openFolderAt(at, name, O_RDONLY));
    std::vector<std::string> names;
    if (folder.get() < 0) return errno;
    if (int code = namesIn(folder.get(), names)) return code;
    for (const auto& child : names)
        if (int code = removeEntry(folder.get(), child, depth + 1); code && code != ENOENT) return code;
    return ::unlinkat(at, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int copyFile(int from, const std::string& name, int to, const std::string& as, bool follow) {
    const Descriptor source(
        ::openat(from, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
    struct stat st;
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // A new file alone: O_EXCL makes no file through a link or over one that is there.
    const Descriptor target(
        ::openat(to, as.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (target.get() < 0) return errno;
    if (int code = copyContentFrom(source.get(), target.get())) return code;
    return ::fchmod(target.get(), 0600) == 0 ? 0 : errno;
}

int copyEntry(int from, const std::string& name, int to, const std::string& as, bool follow, int depth) {
    struct stat st;
    if (::fstatat(from, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
        std::string target(4096, '\0');
        const ssize_t n = ::readlinkat(from, name.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        target.resize(static_cast<size_t>(n));
        return ::symlinkat(target.c_str(), to, as.c_str()) == 0 ? 0 : errno;
    }
    if (!S_ISDIR(st.st_mode)) return copyFile(from, name, to, as, follow);
    if (depth > kDeepest) return ELOOP;
    const Descriptor source(follow ? ::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                   : openFolderAt(from, name, O_RDONLY));
    if (source.get() < 0) return errno;
    if (::mkdirat(to, as.c_str(), 0700) != 0) return errno;
    const Descriptor target(openFolderAt(to, as, O_RDONLY));
    if (target.get() < 0) return errno;
    if (::fchmod(target.get(), 0700) != 0) return errno;
    std::vector<std::string> names;
    if (int code = namesIn(source.get(), names)) return code;
    for (const auto& child : names)
        if (int code = copyEntry(source.get(), child, target.get(), child, false, depth + 1)) return code;
    return 0;
}

int addSizes(int folder, uint64_t& total, int depth) {
    std::vector<std::string> names;
    if (int code = namesIn(folder, names)) return code;
    for (const auto& name : names) {
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue; // gone meanwhile
            return errno;
        }
        if (S_ISREG(st.st_mode)) total += static_cast<uint64_t>(st.st_size);
        if (!S_ISDIR(st.st_mode)) continue;
        if (depth > kDeepest) return ELOOP;
        const Descriptor below(openFolderAt(folder, name, O_RDONLY));
        if (below.get() < 0) return errno;
        if (int code = addSizes(below.get(), total, depth + 1)) return code;
    }
    return 0;
}

int restrictToOwnerAt(int at, const std::string& name, bool below, int depth) {
    struct stat st;
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    const bool folder = S_ISDIR(st.st_mode);
    if (!ownerOnlyMode(st) && !(below && folder)) return 0;
    if (!folder && !S_ISREG(st.st_mode)) return 0;
    // Opened without following a link, and without waiting (a FIFO put there meanwhile); the mode
    // is set on what was opened, when it is still a file or folder of ours.
    const Descriptor entry(::openat(
        at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | (folder ? O_DIRECTORY : 0)));
    if (entry.get() < 0 || ::fstat(entry.get(), &st) != 0) return errno;
    if (mode_t mode = ownerOnlyMode(st); mode && ::fchmod(entry.get(), mode) != 0) return errno;
    if (!below || !folder || depth > kDeepest) return 0;
    std::vector<std::string> names;
    if (int code = namesIn(entry.get(), names)) return code;
    for (const auto& child : names)
        (void)restrictToOwnerAt(entry.get(), child, true, depth + 1); // the others change all the same
    return 0;
}

} // namespace

int namesIn(int folder, std::vector<std::string>& names) {
    // fdopendir() takes the descriptor it is given: a copy of it, read from the start.
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!entries) {
        const int code = errno;
        if (copy >= 0) ::close(copy);
        return code;
    }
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
    std::sort(names.begin(), names.end());
    return code;
}

int openFolderAt(int at, const std::string& name, int access) {
    const int fd = ::openat(at, name.c_str(), access | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    // A link opened as a folder without being followed reads as no folder: it is told apart.
    int code = errno;
    if (struct stat st;
        code == ENOTDIR && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        code = ELOOP;
    errno = code;
    return -1;
}

int removeEntry(int at, const std::string& name) {
    return removeEntry(at, name, 0);
}

int copyContent(int from, int to) {
    return copyContentFrom(from, to);
}

int copyEntry(int from, const std::string& name, int to, const std::string& as, bool follow) {
    return copyEntry(from, name, to, as, follow, 0);
}

int addSizes(int folder, uint64_t& total) {
    return addSizes(folder, total, 0);
}

mode_t ownerOnlyMode(const struct stat& st) {
    // The mode first: asking for the user id is a system call, and most files need nothing.
    if (!(st.st_mode & 077) || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) || st.st_uid != ::geteuid())
        return 0;
    return st.st_mode & 07700;
}

int restrictToOwnerAt(int at, const std::string& name, bool below) {
    return restrictToOwnerAt(at, name, below, 0);
}

} // namespace platform::tree
