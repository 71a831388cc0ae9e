/*
 * Keeps a folder's files in a list ordered by use and a map from name to size and list position,
 * with a running total of the sizes. The two hold the same names, and each change updates both and
 * the total under one mutex. Calls other than clear() first make sure the folder has been read;
 * the methods ending in Locked expect the mutex to be held already.
 */
#include "platform/net/RemoteImageDiskIndex.h"

#include "platform/foundation/Files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

std::shared_ptr<RemoteImageDiskIndex> RemoteImageDiskIndex::forFolder(const std::string& folder) {
    // Loaders of one folder (the app's, made again when the sandbox changes back) share its index.
    static std::mutex mutex;
    // Weak references let an index go with its last user; a later call for that folder builds a
    // new one, which reads the folder again.
    static std::map<std::string, std::weak_ptr<RemoteImageDiskIndex>> indexes;
    std::lock_guard lock(mutex);
    auto& slot = indexes[folder];
    auto index = slot.lock();
    if (!index) {
        index = std::make_shared<RemoteImageDiskIndex>(folder);
        slot = index;
    }
    return index;
}

void RemoteImageDiskIndex::loadLocked() {
    if (m_loaded) return;
    m_loaded = true;
    Files::removeStaleTemporaries(m_folder);
    struct Found {
        fs::file_time_type used;
        std::string name;
        uint64_t size;
    };
    std::vector<Found> found;
    std::error_code ec;
    // A folder that cannot be opened sets ec, which skips the loop and leaves the index empty.
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        Found entry{it->last_write_time(statError), it->path().filename().string(), it->file_size(statError)};
        if (!statError) found.push_back(std::move(entry));
    }
    // Oldest first, so that appending in this order puts the next file to evict at the front.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.used < b.used; });
    for (Found& entry : found) {
        m_total += entry.size;
        m_order.push_back(entry.name);
        m_entries[entry.name] = Entry{entry.size, std::prev(m_order.end())};
    }
}

void RemoteImageDiskIndex::removeLocked(const std::string& name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return;
    m_total -= it->second.size;
    // The list node goes first, as its iterator is stored in the map entry erased next.
    m_order.erase(it->second.position);
    m_entries.erase(it);
}

void RemoteImageDiskIndex::prepare() {
    std::lock_guard lock(m_mutex);
    loadLocked();
}

void RemoteImageDiskIndex::wrote(const std::string& name, uint64_t size, uint64_t limit) {
    std::lock_guard lock(m_mutex);
    loadLocked();
    // Drops any earlier count of this file, including one the folder read has just made: 40 bytes
    // rewritten as 50 add 10 to the total.
    removeLocked(name);
    m_order.push_back(name);
    m_entries[name] = Entry{size, std::prev(m_order.end())};
    m_total += size;
    // With a limit of 100, a (60) and b (30) held and c (50) just written, the total is 140;
    // removing a leaves 80 and the loop ends.
    while (m_total > limit && m_order.front() != name) {
        // A copy, since removeLocked() destroys the list node that holds the name.
        std::string oldest = m_order.front();
        (void)Files::remove(m_folder + "/" + oldest); // through no link in place of the folder
        removeLocked(oldest); // gone or not, it is no longer counted: a file that cannot go is lost
    }
}

void RemoteImageDiskIndex::used(const std::string& name) {
    std::lock_guard lock(m_mutex);
    loadLocked();
    auto it = m_entries.find(name);
    // splice() moves the node without invalidating iterators, so the stored position stays right.
    if (it != m_entries.end()) m_order.splice(m_order.end(), m_order, it->second.position);
}

void RemoteImageDiskIndex::forget(const std::string& name) {
    std::lock_guard lock(m_mutex);
    loadLocked();
    removeLocked(name);
}

void RemoteImageDiskIndex::clear() {
    std::lock_guard lock(m_mutex);
    m_order.clear();
    m_entries.clear();
    m_total = 0;
    // An emptied folder needs no reading, so later calls count from zero.
    m_loaded = true;
}

uint64_t RemoteImageDiskIndex::totalBytes() {
    std::lock_guard lock(m_mutex);
    loadLocked();
    return m_total;
}

size_t RemoteImageDiskIndex::fileCount() {
    std::lock_guard lock(m_mutex);
    loadLocked();
    return m_entries.size();
}

} // namespace platform
