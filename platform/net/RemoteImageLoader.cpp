#include "platform/net/RemoteImageLoader.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"

#include <glib.h>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>

namespace platform {

namespace {

constexpr size_t memoryLimit = 200;    // images kept in memory
constexpr double downloadTimeout = 30; // seconds
constexpr size_t downloadQueues = 4;   // downloads that run at once

Error loaderError(int code, const std::string& description) {
    return Error{"RemoteImageLoader", code, "RemoteImageLoader: " + description};
}

// The download queues, shared by every loader and never torn down, so that leaving the process
// does not wait for a slow server.
DispatchQueue& downloadQueue() {
    static DispatchQueue* const* queues = [] {
        auto** made = new DispatchQueue*[downloadQueues];
        for (size_t i = 0; i < downloadQueues; ++i)
            made[i] = new DispatchQueue("RemoteImageLoader." + std::to_string(i));
        return made;
    }();
    static std::atomic<size_t> next{0};
    return *queues[next++ % downloadQueues];
}

Result<std::vector<uint8_t>> httpGet(const std::string& url) {
    auto response = HttpClient::syncGet(url, downloadTimeout);
    if (!response.ok()) return loaderError(3, url + ": " + response.error().description);
    if (!response.value().isSuccess())
        return loaderError(4, url + ": HTTP status " + std::to_string(response.value().status));
    const std::string& body = response.value().body;
    return std::vector<uint8_t>(body.begin(), body.end());
}

// Removes the files of `folder` used longest ago (oldest modification time: a hit touches its file)
// until the rest take at most `limit` bytes. `newest`, just written, stays.
void trimFolder(const std::string& folder, uint64_t limit, const std::string& newest) {
    namespace fs = std::filesystem;
    struct Entry {
        fs::file_time_type used;
        uint64_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        Entry entry{it->last_write_time(statError), it->file_size(statError), it->path()};
        if (statError) continue;
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= limit) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        if (total <= limit) break;
        if (entry.path == newest) continue;
        if (fs::remove(entry.path, ec)) total -= entry.size;
    }
}

// Serialises trims of one cache folder: downloads finish on several queues.
std::mutex& trimMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::shared() {
    assert(RunLoop::isMainThread());
    static std::shared_ptr<RemoteImageLoader> loader;
    // Follows the current sandbox: the simulator and tests switch sandboxes between app instances.
    std::string folder = Sandbox::current().caches() + "/RemoteImages";
    if (!loader || loader->cacheFolder() != folder) loader = create(folder);
    return loader;
}

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::create(std::string cacheFolder) {
    return std::shared_ptr<RemoteImageLoader>(new RemoteImageLoader(std::move(cacheFolder)));
}

RemoteImageLoader::RemoteImageLoader(std::string cacheFolder)
    : m_folder(std::move(cacheFolder)), m_fetcher(httpGet) {}

RemoteImageLoader::~RemoteImageLoader() = default;

std::string RemoteImageLoader::diskPath(const std::string& url) const {
    gchar* digest =
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, url.c_str(), static_cast<gssize>(url.size()));
    std::string path = m_folder + "/" + digest;
    g_free(digest);
    return path;
}

uint64_t RemoteImageLoader::nextGeneration(Target target) {
    uint64_t generation = ++m_generation;
    if (!target.isNone()) m_targets[target] = generation;
    return generation;
}

bool RemoteImageLoader::isCurrent(const Waiter& waiter) const {
    if (waiter.owner.expired()) return false;
    if (waiter.target.isNone()) return true;
    auto it = m_targets.find(waiter.target);
    return it != m_targets.end() && it->second == waiter.generation;
}

void RemoteImageLoader::cancel(Target target) {
    m_targets.erase(target);
}

void RemoteImageLoader::load(const std::string& url, Target target, std::weak_ptr<const void> owner,
                             Completion completion) {
    assert(RunLoop::isMainThread());
    Waiter waiter{target, nextGeneration(target), std::move(owner), std::move(completion)};
    auto answerNow = [&](const Result<std::shared_ptr<Image>>& image) {
        m_targets.erase(target);
        if (waiter.completion && !waiter.owner.expired()) waiter.completion(image);
    };
    if (url.empty()) return answerNow(loaderError(1, "no URL"));
    // A load that finds a download under way joins it (the file may be on disk before the
    // download's answer is in), so its waiters are answered together and in order.
    if (auto running = m_inflight.find(url); running != m_inflight.end()) {
        running->second.push_back(std::move(waiter));
        return;
    }
    if (auto image = cachedImage(url)) return answerNow(image);
    m_inflight[url].push_back(std::move(waiter));
    startDownload(url);
}

void RemoteImageLoader::startDownload(const std::string& url) {
    ++m_downloads;
    // Pending from here until the result has been posted to the main loop.
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    downloadQueue().async([weak = weak_from_this(), url, fetcher = m_fetcher, path = diskPath(url),
                           folder = m_folder, diskLimit = m_diskLimit.load(), maxPixels = m_maxPixels.load(),
                           pending] {
        Result<std::vector<uint8_t>> bytes = fetcher(url);
        std::optional<Result<std::shared_ptr<Image>>> image;
        if (!bytes.ok()) {
            image = bytes.error();
        } else {
            image = Image::fromDataLimited(std::span<const uint8_t>(bytes.value()), maxPixels);
            if (image->ok()) {
                // Written atomically, so a reader never sees half a file; a failed write only costs
                // a download next time.
                (void)Files::createDirectories(folder);
                (void)Files::writeAtomically(path, bytes.value());
                std::lock_guard lock(trimMutex());
                trimFolder(folder, diskLimit, path);
            } else {
                image = loaderError(5, url + ": " + image->error().description);
            }
        }
        RunLoop::main().post([weak, url, result = std::move(*image)] {
            if (auto self = weak.lock()) self->finish(url, result);
        });
        *pending = {};
    });
}

void RemoteImageLoader::finish(const std::string& url, const Result<std::shared_ptr<Image>>& image) {
    auto protector = shared_from_this();
    auto node = m_inflight.extract(url);
    if (node.empty()) return;
    if (image.ok()) remember(url, image.value());
    for (Waiter& waiter : node.mapped()) {
        if (!isCurrent(waiter)) continue;
        m_targets.erase(waiter.target);
        auto owner = waiter.owner.lock(); // the owner stays alive while its completion runs
        if (waiter.completion) waiter.completion(image);
    }
}

void RemoteImageLoader::remember(const std::string& url, const std::shared_ptr<Image>& image) {
    if (m_memory.emplace(url, image).second) m_memoryOrder.push_back(url);
    while (m_memory.size() > memoryLimit) {
        m_memory.erase(m_memoryOrder.front());
        m_memoryOrder.pop_front();
    }
}

std::shared_ptr<Image> RemoteImageLoader::fromDisk(const std::string& url) {
    std::string path = diskPath(url);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto bytes = Files::readBytes(path);
    auto image = bytes.ok() ? Image::fromDataLimited(std::span<const uint8_t>(bytes.value()), m_maxPixels)
                            : Result<std::shared_ptr<Image>>(bytes.error());
    if (!image.ok()) {
        std::filesystem::remove(path, ec); // unreadable: fetch it again next time
        return nullptr;
    }
    // Marks the file as used, for the disk limit.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return image.value();
}

std::shared_ptr<Image> RemoteImageLoader::cachedImage(const std::string& url) {
    auto it = m_memory.find(url);
    if (it != m_memory.end()) return it->second;
    auto image = fromDisk(url);
    if (image) remember(url, image);
    return image;
}

void RemoteImageLoader::clearMemory() {
    m_memory.clear();
    m_memoryOrder.clear();
}

void RemoteImageLoader::clearDisk() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

} // namespace platform
