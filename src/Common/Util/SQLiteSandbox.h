// SQLite's files reached as the app reaches every file of its sandbox: install() makes SQLite's
// default file system one that opens, removes and looks at the database, its journal, its WAL and
// its shared-memory file from their folder, opened by descriptor through no link on the way, and
// that does not follow a link under the file's own name either (platform::Files' checked calls).
// A folder of the sandbox swapped for a link at any instant fails SQLite's call (SQLITE_CANTOPEN,
// an I/O error) instead of making or writing a file out there. Files SQLite makes are owner-only.
//
// It is SQLite's own unix file system with two changes: the system calls through which it reaches
// files by name (open, unlink, access, stat, lstat) go through Files, and a name in the current
// sandbox is taken as it is written rather than resolved through the links on its way as text
// (which would name the file out there for every later call). Names outside the sandbox (the
// bundle's copy) are reached as SQLite always reaches them.
//
//     SQLiteSandbox::install(); // once, before the first sqlite3_open_v2; later calls do nothing
#pragma once

namespace veltrox {

class SQLiteSandbox {
public:
    SQLiteSandbox() = delete;

    // The name the file system is registered under, as SQLite's default.
    static constexpr const char* kName = "veltrox-sandbox";
    static void install();
};

} // namespace veltrox
