// Work on a folder's entries and everything below them, reached from an open folder by descriptor
// alone: each folder on the way down is opened from the one above it without following a link
// (O_NOFOLLOW), so that a folder swapped for a link while the work goes on is never gone through,
// and nothing out there is removed, made or changed. Files builds its removals, copies, sizes and
// permission changes of the sandbox on these.
//
// Each call answers 0 or an errno value.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::tree {

// The names in the open folder `folder` (opened for reading), without "." and "..", sorted.
int namesIn(int folder, std::vector<std::string>& names);

// The folder `name` of `at` opened with `access` (O_PATH or O_RDONLY), not following a link: a link
// there fails with ELOOP.
int openFolderAt(int at, const std::string& name, int access);

// Removes the entry `name` of `at`: a file or a link (never what it names), or a folder with
// everything in it.
int removeEntry(int at, const std::string& name);

// Copies the entry `name` of `from` to the new entry `as` of `to` (EEXIST when there is one): a
// regular file's bytes, owner-only (0600); a folder with everything in it (0700); a link below a
// copied folder as a link. `follow`: whether `name` itself is followed when it is a link.
int copyEntry(int from, const std::string& name, int to, const std::string& as, bool follow);

// Copies the rest of the open file `from` to the open file `to`.
int copyContent(int from, int to);

// Adds the sizes of every regular file below the open folder `folder` (opened for reading) to `total`.
int addSizes(int folder, uint64_t& total);

// The mode without group and other permissions when `st` is a file or folder of ours that has some;
// 0 when nothing is to change.
mode_t ownerOnlyMode(const struct stat& st);

// Drops the group and other permissions of the entry `name` of `at` when it is a file or folder of
// the process's own (links and what others own are left alone), set on the entry opened without
// following a link. `below`: every entry below a folder too.
int restrictToOwnerAt(int at, const std::string& name, bool below = false);

} // namespace platform::tree
