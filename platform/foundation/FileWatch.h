// Whether the file a path names may have been replaced, removed or made since the last look, told by
// the kernel instead of a look at the path: the kernel reports each change of a name in the file's
// folder (inotify), so a look reads one descriptor, where a stat walks the whole path (the app's
// database connection asks on every open, and a stat was a tenth of a short statement's cost).
//
// What it sees: the name made, removed or renamed (to or from) in its folder, and the folder itself
// removed or renamed. A file changed in place keeps its name and is not reported, nor is a folder
// further up renamed under it. Where the kernel gives no watch (out of descriptors, no folder), every
// look answers "may have".
//
//     FileWatch watch;
//     watch.watch(path);           // then look at the file once, as it is now
//     ...
//     if (watch.mayHaveChanged()) lookAgain(path);
#pragma once

#include <string>

namespace platform {

class FileWatch {
public:
    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches `path` from now on, in place of any earlier path; earlier changes are forgotten.
    void watch(const std::string& path);
    // Stops watching: every look answers "may have".
    void stop();
    // Whether the name may have changed since watch() or the last look that answered false. Once it
    // answers true it answers true until watch() is called again.
    bool mayHaveChanged();

private:
    int m_fd = -1;
    int m_watch = -1;
    std::string m_name;
    bool m_changed = true;
};

} // namespace platform
