#include "platform/net/RemoteImageLoader.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RemoteImageDiskIndex.h"

#include <glib.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

namespace platform {

namespace {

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

// The bytes at `url` by HTTP GET. A picture refused at its header (Image's bounds, `maxPixels`) ends
// its transfer as soon as the header has come, freeing the queue and the connection for the next.
Result<std::vector<uint8_t>> httpGet(const std::string& url, uint64_t maxPixels) {
    auto refusal = std::make_shared<std::string>();
    auto check = [maxPixels, refusal, decided = false](std::string_view body) mutable {
        if (decided) return true;
        auto verdict = ImageHeader::judge(
            std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), maxPixels);
        decided = verdict.state != ImageHeader::Verdict::State::Undecided;
        if (verdict.refused()) *refusal = std::move(verdict.refusal);
        return !verdict.refused();
    };
    auto response = HttpClient::syncGet(url, downloadTimeout, std::move(check));
    if (!refusal->empty()) return loaderError(5, url + ": " + *refusal);
    if (!response.ok()) return loaderError(3, url + ": " + response.error().description);
    if (!response.value().isSuccess())
        return loaderError(4, url + ": HTTP status " + std::to_string(response.value().status));
    const std::string& body = response.value().body;
    return std::vector<uint8_t>(body.begin(), body.end());
}

// What a kept picture costs the memory cache: its pixels, held now or given back (drawn again, it
// decodes them at once), and the encoded bytes it keeps to decode them.
uint64_t keptBytes(const Image& image) {
    return image.pixelByteCount() + image.encodedByteCount();
}

// The decoded image of the cache file at `path`, or nothing when there is none or it cannot be read:
// one that is a link, no regular file or longer than a picture of `maxPixels` takes is set aside as
// damaged, one that does not decode is removed, and either is forgotten, so that the next load
// downloads it again.
std::optional<Result<std::shared_ptr<Image>>> readCacheFile(RemoteImageDiskIndex& index,
                                                            const std::string& folder,
                                                            const std::string& name, uint64_t maxPixels,
                                                            uint64_t drawnPixels) {
    // The folder checked now: one swapped for a link is set aside (and made anew) before a file is
    // looked for in it, so a picture out there is never shown.
    (void)Files::createDirectories(folder);
    const std::string path = folder + "/" + name;
    auto bytes = Files::readKept(path, RemoteImageLoader::largestEncodedBytes(maxPixels));
    if (!bytes.ok()) {
        if (Files::isDamage(bytes.error())) index.forget(name); // set aside
        return std::nullopt;
    }
    const std::string& read = bytes.value();
    auto image = Image::fromEncoded(std::make_shared<const Image::Bytes>(read.begin(), read.end()), maxPixels,
                                    1.0, drawnPixels);
    if (!image.ok()) {
        (void)Files::remove(path);
        index.forget(name);
        return std::nullopt;
    }
    index.used(name);
    // Stamped as just used, so that the order of use survives a restart (the index is read back
    // from modification times); through no link, as the read.
    (void)FileCalls::touch(path);
    return image;
}

} // namespace

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::shared() {
    assert(RunLoop::isMainThread());
    static std::shared_ptr<RemoteImageLoader> loader;
    // Follows the current sandbox: the simulator and tests switch sandboxes between app instances.
    std::string folder = Sandbox::current().folder("Library/Caches/RemoteImages");
    if (!loader || loader->cacheFolder() != folder) loader = create(folder);
    return loader;
}

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::create(std::string cacheFolder) {
    return std::shared_ptr<RemoteImageLoader>(new RemoteImageLoader(std::move(cacheFolder)));
}

RemoteImageLoader::RemoteImageLoader(std::string cacheFolder)
    : m_folder(std::move(cacheFolder)), m_disk(RemoteImageDiskIndex::forFolder(m_folder)),
      m_drawnPixels(uint64_t(std::lround(Device::screenWidth() * Device::screenScale())) *
                    uint64_t(std::lround(Device::screenHeight() * Device::screenScale()))) {}

RemoteImageLoader::~RemoteImageLoader() = default;

std::string RemoteImageLoader::diskName(const std::string& url) const {
    gchar* digest =
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, url.c_str(), static_cast<gssize>(url.size()));
    std::string name = digest;
    g_free(digest);
    return name;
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
    if (auto image = fromMemory(url)) return answerNow(image);
    m_inflight[url].push_back(std::move(waiter));
    startFetch(url);
}

void RemoteImageLoader::startFetch(const std::string& url) {
    // Pending from here until the result has been posted to the main loop.
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    downloadQueue().async([weak = weak_from_this(), url, fetcher = m_fetcher, name = diskName(url),
                           folder = m_folder, disk = m_disk, downloads = m_downloads,
                           diskLimit = m_diskLimit.load(), maxPixels = m_maxPixels.load(),
                           drawnPixels = m_drawnPixels.load(), pending] {
        disk->prepare(); // before any write of the folder
        std::optional<Result<std::shared_ptr<Image>>> image =
            readCacheFile(*disk, folder, name, maxPixels, drawnPixels);
        if (!image) {
            ++*downloads;
            Result<std::vector<uint8_t>> bytes = fetcher ? fetcher(url) : httpGet(url, maxPixels);
            if (!bytes.ok()) {
                image = bytes.error();
            } else {
                auto encoded = std::make_shared<const Image::Bytes>(std::move(bytes.value()));
                image = Image::fromEncoded(encoded, maxPixels, 1.0, drawnPixels);
                if (image->ok()) {
                    // Written atomically, so a reader never sees half a file; a failed write only
                    // costs a download next time, as does a file longer than the reader takes.
                    (void)Files::createDirectories(folder);
                    if (encoded->size() <= largestEncodedBytes(maxPixels) &&
                        Files::writeAtomically(folder + "/" + name, *encoded).ok())
                        disk->wrote(name, encoded->size(), diskLimit);
                } else {
                    image = loaderError(5, url + ": " + image->error().description);
                }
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
    const Result<std::shared_ptr<Image>> handed =
        image.ok() ? Result<std::shared_ptr<Image>>(shownOnly(image.value())) : image;
    if (handed.ok()) remember(url, handed.value());
    for (Waiter& waiter : node.mapped()) {
        if (!isCurrent(waiter)) continue;
        m_targets.erase(waiter.target);
        auto owner = waiter.owner.lock(); // the owner stays alive while its completion runs
        if (waiter.completion) waiter.completion(handed);
    }
}

void RemoteImageLoader::remember(const std::string& url, const std::shared_ptr<Image>& image) {
    if (m_memory.contains(url)) return;
    if (image->pixelByteCount() >= kShownOnlyBytes) {
        m_shownOnly[url] = image;
        return;
    }
    const uint64_t bytes = keptBytes(*image);
    if (bytes > m_memoryLimit) return; // handed over, not kept
    m_memoryOrder.push_back(url);
    m_memory.emplace(url, Kept{image, bytes, std::prev(m_memoryOrder.end())});
    m_memoryBytes += bytes;
    trimMemory();
}

std::shared_ptr<Image> RemoteImageLoader::shownOnly(const std::shared_ptr<Image>& image) {
    if (image->pixelByteCount() >= kShownOnlyBytes) image->setTrimsHeapWhenGone();
    return image;
}

void RemoteImageLoader::trimMemory() {
    while (m_memoryBytes > m_memoryLimit && !m_memoryOrder.empty()) {
        auto oldest = m_memory.find(m_memoryOrder.front());
        m_memoryBytes -= oldest->second.bytes;
        m_memory.erase(oldest);
        m_memoryOrder.pop_front();
    }
}

void RemoteImageLoader::setMemoryLimit(uint64_t bytes) {
    m_memoryLimit = bytes;
    trimMemory();
}

std::shared_ptr<Image> RemoteImageLoader::fromMemory(const std::string& url) {
    if (auto shown = m_shownOnly.find(url); shown != m_shownOnly.end()) {
        if (auto image = shown->second.lock()) return image;
        m_shownOnly.erase(shown);
    }
    auto it = m_memory.find(url);
    if (it == m_memory.end()) return nullptr;
    m_memoryOrder.splice(m_memoryOrder.end(), m_memoryOrder, it->second.position); // a hit is a use
    return it->second.image;
}

std::shared_ptr<Image> RemoteImageLoader::cachedImage(const std::string& url) {
    if (auto image = fromMemory(url)) return image;
    auto image = readCacheFile(*m_disk, m_folder, diskName(url), m_maxPixels, m_drawnPixels);
    if (!image || !image->ok()) return nullptr;
    auto handed = shownOnly(image->value());
    remember(url, handed);
    return handed;
}

void RemoteImageLoader::clearMemory() {
    m_shownOnly.clear();
    m_memory.clear();
    m_memoryOrder.clear();
    m_memoryBytes = 0;
}

void RemoteImageLoader::clearDisk() {
    (void)Files::remove(m_folder); // through no link, one level at a time; a missing folder is fine
    m_disk->clear();
}

uint64_t RemoteImageLoader::diskBytes() const {
    return m_disk->totalBytes();
}

size_t RemoteImageLoader::diskFileCount() const {
    return m_disk->fileCount();
}

} // namespace platform
