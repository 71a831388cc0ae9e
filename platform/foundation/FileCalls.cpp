/*
 * Carries out file operations by path. The POSIX-like calls pass a path outside the sandbox to the
 * plain system call, and reach one inside through a descriptor of its parent folder plus the last
 * name, so that a link in the last place is not followed. They report failure as -1, while touch
 * and copyIfMissing turn errno into a Result.
 */
#include "platform/foundation/FileCalls.h"

#include "platform/foundation/Descriptor.h"
#include "platform/foundation/FolderTree.h"
#include "platform/foundation/SandboxRoad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

using road::inSandbox;
using road::openParent;

int FileCalls::open(const std::string& path, int flags, mode_t mode) {
    if (!inSandbox(path)) return ::open(path.c_str(), flags, mode);
    std::string name;
    const Descriptor at(openParent(path, name));
    return at.get() < 0 ? -1 : ::openat(at.get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

int FileCalls::unlink(const std::string& path) {
    if (!inSandbox(path)) return ::unlink(path.c_str());
    std::string name;
    const Descriptor at(openParent(path, name));
    // Removes a link itself, not its target; with flags 0 a folder is refused.
    return at.get() < 0 ? -1 : ::unlinkat(at.get(), name.c_str(), 0);
}

int FileCalls::access(const std::string& path, int mode) {
    if (!inSandbox(path)) return ::access(path.c_str(), mode);
    std::string name;
    const Descriptor at(openParent(path, name));
    struct stat st;
    if (at.get() < 0 || ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    // faccessat with flags 0 would follow a link and answer for its target, so a link fails first,
    // with the errno that O_NOFOLLOW gives in open().
    if (S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    return ::faccessat(at.get(), name.c_str(), mode, 0);
}

int FileCalls::stat(const std::string& path, struct stat& st) {
    if (!inSandbox(path)) return ::stat(path.c_str(), &st);
    std::string name;
    const Descriptor at(openParent(path, name));
    // A link succeeds here and is described as itself, unlike in access().
    return at.get() < 0 ? -1 : ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

Result<void> FileCalls::touch(const std::string& path) {
    // Stamped on the file opened, never through a link (O_NOFOLLOW), whatever comes in its place.
    struct stat st;
    const Descriptor file(road::openRegular(path, O_RDONLY, true, st));
    if (file.get() < 0 || ::futimens(file.get(), nullptr) != 0) return Files::error("stamp", path, errno);
    return {};
}

Result<void> FileCalls::copyIfMissing(const std::string& from, const std::string& to) {
    struct stat st;
    const Descriptor source(road::openRegular(from, O_RDONLY, inSandbox(from), st));
    // Opened before the target is touched, so a missing source leaves nothing behind at `to`.
    if (source.get() < 0) return Files::error("copy", from, errno);
    return road::renameIntoPlace(
        to, [&source](int fd) { return tree::copyContent(source.get(), fd); }, 0600,
        road::Placing::KeepExisting);
}

void FileCalls::setFolderCheckedHookForTesting(FolderCheckedHook hook) {
    road::setFolderCheckedHook(std::move(hook));
}

} // namespace platform
