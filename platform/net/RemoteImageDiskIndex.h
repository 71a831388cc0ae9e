// What the remote-image loader's disk cache holds: each file's size and the order of use, kept up to
// date as files are written, read and removed, so that keeping to the size limit costs no listing of
// the folder. The index is read from the folder once (sizes and modification times: a hit touches
// its file, so the order of use survives a restart), by the first call that needs it, which first
// removes what writes killed before their rename left there (Files::removeStaleTemporaries).
//
// Thread-safe: the download queues share one index per folder. Every call takes its lock; the
// folder's listing is the only call that touches more than one file.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

class RemoteImageDiskIndex {
public:
    // The index of `folder`, one per folder in the process.
    static std::shared_ptr<RemoteImageDiskIndex> forFolder(const std::string& folder);
    explicit RemoteImageDiskIndex(std::string folder) : m_folder(std::move(folder)) {}

    // Reads the folder when it has not been read. A writer calls it before its first write of the
    // folder, so that no write of this process is under way when the read removes temporaries.
    void prepare();
    // `name` (a file in the folder) was just written with `size` bytes: it becomes the most recently
    // used, and the files used longest ago are removed until the rest take at most `limit` bytes.
    // The file just written stays.
    void wrote(const std::string& name, uint64_t size, uint64_t limit);
    // `name` was just read: it becomes the most recently used.
    void used(const std::string& name);
    // `name` was removed.
    void forget(const std::string& name);
    // The folder was emptied.
    void clear();

    uint64_t totalBytes();
    size_t fileCount();

private:
    void loadLocked();
    void removeLocked(const std::string& name);

    struct Entry {
        uint64_t size = 0;
        std::list<std::string>::iterator position;
    };
    const std::string m_folder;
    std::mutex m_mutex;
    bool m_loaded = false;
    std::list<std::string> m_order; // used longest ago first
    std::unordered_map<std::string, Entry> m_entries;
    uint64_t m_total = 0;
};

} // namespace platform
