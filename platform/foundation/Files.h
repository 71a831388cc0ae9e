// File-system helpers: the part of the phone OS's file manager the app uses.
//
// Every fallible call returns Result; the Error has domain "Files", the errno value as code and a
// description naming the operation, the path and the reason ("Files: cannot read /x/y: No such
// file or directory").
//
// Guarantees:
// - writeAtomically() writes a temporary file in the same folder, flushes it to disk (fsync) and
//   renames it over the target. A reader sees the old content or the new one, never a mix; a
//   write interrupted before the rename leaves the old content in place.
// - childPath() is the one way to join a name that came from outside (a server, a page, a user)
//   to a folder: it refuses names that would leave the folder.
//
// - What the app keeps is owner-only. Files and folders it makes get 0600 and 0700; a file of the
//   current sandbox that readText(), readBytes() or append() opens loses group and other
//   permissions an older install may have left (see restrictToOwner()), set on the open file.
// - Every read and append opens a regular file only and never waits: a FIFO, a device or a folder
//   under the name is refused (EINVAL) without blocking. A symbolic link is not followed (ELOOP)
//   where the file is the app's own (inside the current sandbox) or is appended to; readers
//   elsewhere (the bundle) follow it.
// - A folder of the current sandbox is never a link: createDirectories() and
//   removeStaleTemporaries() set a link under the name of one (or of a folder on the way to it)
//   aside (setAside) and go on as if the folder were missing, so that nothing out there is made
//   owner-only, removed or written. createDirectories() is the check a user of a folder makes each
//   time before it uses the folder (Sandbox's accessors call it).
// - A file of the current sandbox is reached through no link: the reads, appends, atomic writes,
//   removals, listings, set-asides and permission changes open the folders on the way from the
//   sandbox's root one at a time without following a link, so that a folder swapped for a link
//   after its check fails the call (ELOOP, damage) instead of being gone through.
// - Damage is set aside by one road, setAside(), which logs where it went.
//
//     auto log = Files::childPath(Sandbox::current().folder("Documents/Log"), "Error.log");
//     if (log.ok()) (void)Files::append(log.value(), entry);
#pragma once

#include "platform/foundation/Error.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which file a name stood for when it was looked at (device and inode), with its size and last
// change: a file replaced under its name has another identity, a file written in place the same
// one with another size or time.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t modified = 0; // nanoseconds since 1970
    bool isSameFile(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity&) const = default;
};

class Files {
public:
    using Bytes = std::vector<uint8_t>;

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    // mkdir -p; succeeds when the folder already exists. Folders it makes are owner-only (0700), and
    // so becomes an existing folder of the current sandbox.
    static Result<void> createDirectories(const std::string& path);
    // Copies a file, or a folder with everything in it. Fails when `to` exists already. The copies are
    // owner-only (files 0600, folders 0700), whatever the source's permissions.
    static Result<void> copy(const std::string& from, const std::string& to);
    // Removes a file or a whole folder. Fails with ENOENT when nothing is there.
    static Result<void> remove(const std::string& path);
    // Renames within one file system (atomic).
    static Result<void> move(const std::string& from, const std::string& to);
    // Moves a damaged file out of the way, kept for inspection beside it as
    // "<path>.corrupt-<unix time>" (with "-<n>" added when that name is taken), with a warning in
    // the log: "<why>; kept it as <new path>" (or why that failed). Answers the new path. When a
    // folder of the sandbox on the way to `path` is a link, that link is the damage: it is set aside
    // in the file's place ("Files: <link> is a link, not a folder of the sandbox"), and nothing out
    // there is moved.
    static Result<std::string> setAside(const std::string& path, const std::string& why);

    // Replaces the file's content atomically (see above) and gives it permissions `mode` (by default
    // owner-only: the app's files hold personal data).
    static Result<void> writeAtomically(const std::string& path, std::string_view data, mode_t mode = 0600);
    static Result<void> writeAtomically(const std::string& path, const Bytes& data, mode_t mode = 0600);
    // Appends to the file, creating it (mode 0600) when missing.
    static Result<void> append(const std::string& path, std::string_view data);

    // The file's content, or its first `limit` bytes.
    static Result<Bytes> readBytes(const std::string& path, size_t limit = SIZE_MAX);
    static Result<std::string> readText(const std::string& path, size_t limit = SIZE_MAX);
    // The whole file when it is at most `largest` bytes long; a longer one is refused (EFBIG) before
    // any of it is read. For files the app keeps, whose size it knows a bound of.
    static Result<std::string> readWhole(const std::string& path, size_t largest);
    // Whether a read failed on what the app never leaves under a name of its own (a link, a FIFO or
    // other non-regular file, a file past its size bound, a link on the way): such a file is set
    // aside (setAside) as damaged, where a missing or unreadable one is not.
    static bool isDamage(const Error& error);
    // A file the app keeps, read whole as readWhole() reads it. One that is damage (isDamage) is set
    // aside (setAside), the log telling where, so that the app starts that file anew and nothing of
    // it is written over; a missing or unreadable file stays. Either answers the read's error.
    static Result<std::string> readKept(const std::string& path, size_t largest);
    // The last `bytes` bytes of a regular file (the whole file when it is shorter), read from
    // there without reading what comes before: a log's newest part.
    static Result<std::string> readTail(const std::string& path, size_t bytes);

    // Drops the group and other permissions of the file or folder at `path` (a file 0644 becomes
    // 0600, a folder 0755 becomes 0700) when it is the process's own; symbolic links and what
    // others own are left alone, and a missing path is no error.
    static Result<void> restrictToOwner(const std::string& path);

    // What `path` (a symbolic link followed) stands for now; nothing when there is nothing.
    static std::optional<FileIdentity> identity(const std::string& path);
    // Size in bytes of a file, or of every regular file below a folder.
    static Result<uint64_t> size(const std::string& path);
    // Names of the folder's entries, sorted, without "." and "..".
    static Result<std::vector<std::string>> list(const std::string& folder);

    // folder + "/" + name, refusing a name that is empty, ".", "..", or holds "/" or NUL.
    static Result<std::string> childPath(const std::string& folder, std::string_view name);

    // Removes the temporaries that writeAtomically() left in `folder` for the file named `name` (for
    // any file when `name` is empty) when it stopped before its rename (the process killed). Only
    // for a folder no write of this process is using.
    static void removeStaleTemporaries(const std::string& folder, std::string_view name = {});

    // Test hook: called by writeAtomically just before the rename, with the target path. A
    // returned error aborts the write there (as a crash would), and the temporary is removed.
    using BeforeRenameHook = std::function<Result<void>(const std::string& path)>;
    static void setBeforeRenameHookForTesting(BeforeRenameHook hook);

    // The Files error for `operation` on `path` with errno value `code`.
    static Error error(const std::string& operation, const std::string& path, int code);
};

// A file held open for appending, for a writer that looks at the file before it writes (a log cut
// at a size): open() takes an existing regular file only (ENOENT when there is none; a link, ELOOP,
// and anything but a regular file, EINVAL, are not opened), drops the
// group and other permissions an older install left as append() does, and tells its size.
//
//     auto log = AppendFile::open(path);
//     if (log.ok() && log.value().size() + entry.size() <= cap) (void)log.value().append(entry);
class AppendFile {
public:
    static Result<AppendFile> open(const std::string& path);
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();

    // The size in bytes when it was opened.
    uint64_t size() const { return m_size; }
    // Writes all of `data` at the end of the file.
    Result<void> append(std::string_view data);

private:
    AppendFile(int fd, std::string path, uint64_t size) : m_fd(fd), m_path(std::move(path)), m_size(size) {}

    int m_fd = -1;
    std::string m_path;
    uint64_t m_size = 0;
};

} // namespace platform
