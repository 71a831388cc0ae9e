// Calls on the app's files that reach them as Files' calls do (from their folder, opened by
// descriptor through no link on the way, and through no link under the file's own name in the
// current sandbox), beyond what Files offers:
// - the system calls a library makes itself on the app's files (SQLite: SQLiteSandbox), answering
//   as open(2), unlink(2), access(2) and stat(2) do (-1 with errno set on failure); a link in the
//   sandbox fails open and access with ELOOP, and stat tells of it as a link. Elsewhere the plain
//   call;
// - a file's stamp (touch) and a copy put in place whole (copyIfMissing);
// - the test hook that swaps a folder for a link between a call's check and its use.
//
//     (void)FileCalls::touch(cacheFile); // the picture cache's order of use
#pragma once

#include "platform/foundation/Error.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace platform {

class FileCalls {
public:
    FileCalls() = delete;

    static int open(const std::string& path, int flags, mode_t mode);
    static int unlink(const std::string& path);
    static int access(const std::string& path, int mode);
    static int stat(const std::string& path, struct stat& st);

    // Marks the file as modified now (its modification time).
    static Result<void> touch(const std::string& path);
    // Puts a copy of the file `from` at `to` unless something is there (EEXIST): written whole into a
    // temporary beside `to` (owner-only) and renamed into place, so that `to` never names a part of
    // it. Not flushed to disk: for a copy the app makes again when a power cut spoilt it (area.db).
    static Result<void> copyIfMissing(const std::string& from, const std::string& to);

    // Test hook: called with a folder of the current sandbox each time a call has checked it (reached
    // it by descriptor, or made it) and before the call goes on to use it, so that a test can swap a
    // folder for a link at that instant.
    using FolderCheckedHook = std::function<void(const std::string& folder)>;
    static void setFolderCheckedHookForTesting(FolderCheckedHook hook);
};

} // namespace platform
