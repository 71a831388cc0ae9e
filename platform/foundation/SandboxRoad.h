// The road by which Files and FileCalls reach a file of the current sandbox: from the sandbox's
// root, one folder at a time, each opened from the one above by descriptor without following a
// link, and the file itself from the last folder. A folder swapped for a link at any instant fails
// the call (ELOOP) instead of being gone through. Paths outside the sandbox (the bundle) are opened
// as named. Internal to the foundation module.
#pragma once

#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"

#include <sys/stat.h>

#include <fcntl.h>

#include <functional>
#include <string>

namespace platform::road {

// Whether `path` lies below `root`; below the current sandbox's root, whose files are the app's own.
bool isBelow(const std::string& path, const std::string& root);
bool inSandbox(const std::string& path);
// The folder part of `path` ("." for none), and its last name.
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

// `folder` opened as the base of the *at() calls that reach its entries, by default for that alone
// (O_PATH); `access` O_RDONLY when it is to be listed or flushed. -1 with errno set on failure.
int openFolder(const std::string& folder, int access = O_PATH);
// The folder of `path` opened as openFolder() opens it, and the name of `path` in it in `name`.
int openParent(const std::string& path, std::string& name, int access = O_PATH);
// `path` opened with `flags` when it is a regular file, `st` what it is, never waiting (a FIFO);
// a file of the sandbox, or any when `noFollow`, is not opened through a link under its name (ELOOP);
// anything but a regular file is refused with EINVAL. -1 with errno set on failure.
int openRegular(const std::string& path, int flags, bool noFollow, struct stat& st);
// A new file `prefix` + six characters in the folder `at`, made as mkstemp() makes one; its name in
// `name`. -1 with errno set on failure.
int createTemporary(int at, const std::string& prefix, std::string& name);
// How renameIntoPlace() puts its file in place: flushed to disk and over what is there, or unflushed
// and only where nothing is (EEXIST), for a copy the app makes again when a power cut spoilt it.
enum class Placing { ReplaceFlushed, KeepExisting };
// A temporary beside `path`, filled by `fill` (0 or an errno value), given `mode` and renamed to
// `path` as `placing` says.
Result<void> renameIntoPlace(const std::string& path, const std::function<int(int fd)>& fill, mode_t mode,
                             Placing placing);

// The hooks tests set (FileCalls::setFolderCheckedHookForTesting, Files::setBeforeRenameHookForTesting);
// folderChecked() calls the first with a folder of the sandbox a call has just checked.
void folderChecked(const std::string& folder);
void setFolderCheckedHook(FileCalls::FolderCheckedHook hook);
void setBeforeRenameHook(Files::BeforeRenameHook hook);

} // namespace platform::road
