// The asynchronous remote-image loader: images by URL, with a memory and a disk cache.
//
// Guarantees:
// - An image in the memory cache is answered at once, inside load(). Any other is read from the disk
//   cache or downloaded on a background queue (it is decoded there, not on the main thread);
//   concurrent loads of one URL share one read or download. Completions run on the main thread; the loads of
//   one URL are answered in the order they were made.
// - A load made for a target (an image view, a button) replaces that target's previous load: the
//   previous completion never runs, so a reused table cell never shows another row's image.
// - A completion whose owner has died does not run.
// - Every image the loader hands over keeps its encoded bytes and gives its pixels back once it has
//   not been drawn for a while (Image::fromEncoded, ImageSweep), keeping a small copy that stands in
//   for it; drawn again on the main thread, it shows that copy while its pixels decode off it
//   (Image::surfaceForDrawing), so a view never shows it missing. A hidden tab's pictures thus leave
//   the resident memory without leaving the cache.
// - Decoded images are kept in memory up to a limit in bytes; past it, the images used longest ago
//   go first, and a hit counts as a use. A picture is decoded no larger than the screen's pixels
//   (setDrawnPixels), the most the app draws it at, so a page of pictures far larger than their rows
//   costs what ordinary ones do. A kept image counts 4 bytes a pixel whether its pixels are
//   held now or given back (any of them may be drawn, and decoded, in one turn: the limit bounds
//   what the cache can come to hold), plus the encoded bytes it keeps. A picture of a screen's size
//   or more (an advert's full-screen picture: kShownOnlyBytes) is kept only while something else
//   holds it (a view shows it): once its screen has gone it is read back from disk when asked
//   again, and its going trims the heap (HeapTrim), so its pixels leave the resident memory.
// - Downloaded bytes are kept on disk (in the sandbox's Library/Caches) under a digest of the URL,
//   and read back whole within what a picture of the pixel limit takes (Files::readWhole): a cache
//   file that is a link, no regular file or longer than that is set aside as damaged
//   ("<name>.corrupt-<time>") and downloaded again.
//   The disk cache keeps to a size limit: past it, the files used longest ago go first. Its size is
//   kept as files come and go (RemoteImageDiskIndex): a download does not list the folder.
// - An image of more pixels than the limit is refused from its header, before it is decoded.
//
//     loader->load(url, imageView.get(), imageView, [weak](const Result<std::shared_ptr<Image>>& image) {
//         if (auto view = weak.lock(); view && image.ok()) view->setImage(image.value());
//     });
#pragma once

#include "platform/foundation/Error.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Image;
class RemoteImageDiskIndex;

class RemoteImageLoader : public std::enable_shared_from_this<RemoteImageLoader> {
public:
    // What a load is for: an object (a view) and a slot within it (a button's image for one state,
    // say). The null object stands for no target.
    struct Target {
        const void* object = nullptr;
        int slot = 0;
        Target(const void* o = nullptr, int s = 0) : object(o), slot(s) {}
        bool isNone() const { return object == nullptr; }
        auto operator<=>(const Target&) const = default;
    };
    using Completion = std::function<void(const Result<std::shared_ptr<Image>>& image)>;
    // Gets the bytes at a URL; runs on a background queue.
    using Fetcher = std::function<Result<std::vector<uint8_t>>(const std::string& url)>;

    // The app's loader, caching in the current sandbox's caches folder (a new loader once the
    // current sandbox changes). Main thread.
    static std::shared_ptr<RemoteImageLoader> shared();
    // A loader caching in `cacheFolder` (created when needed).
    static std::shared_ptr<RemoteImageLoader> create(std::string cacheFolder);
    ~RemoteImageLoader();

    // Loads the image at `url` for `target` (nullptr: no target) and hands it, or the reason it
    // could not be had, to `completion` unless `owner` has died. An empty URL fails at once.
    void load(const std::string& url, Target target, std::weak_ptr<const void> owner, Completion completion);
    // Drops the pending delivery for `target`; the download itself goes on for the cache.
    void cancel(Target target);

    // The cached image for `url`, from memory or disk; nullptr when neither has it. A disk hit is
    // decoded on the calling thread (load() decodes in the background).
    std::shared_ptr<Image> cachedImage(const std::string& url);
    void clearMemory();
    void clearDisk();
    const std::string& cacheFolder() const { return m_folder; }

    // Downloads started since the loader was made (cache hits and shared downloads do not count).
    int downloadCount() const { return m_downloads->load(); }
    // Replaces how bytes are fetched (by default an HTTP GET that ends a transfer whose picture is
    // refused at its header).
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }

    static constexpr uint64_t kDefaultDiskLimit = 64ull << 20;   // bytes
    static constexpr uint64_t kDefaultMemoryLimit = 96ull << 20; // bytes, as memoryBytes() counts them
    static constexpr uint64_t kDefaultMaxPixels = 4096 * 4096;   // about a 64 MB bitmap
    // Decoded pictures of at least this many bytes (half a 750x1334 screen and more) are kept only
    // while shown; a news or goods picture (750x422, 750x500) is kept up to the memory limit.
    static constexpr uint64_t kShownOnlyBytes = 2ull << 20;
    // The most bytes a kept picture of at most `maxPixels` pixels is read from: its pixels stored
    // uncompressed (4 bytes each) and a megabyte for the format's own data. A file past it was not
    // written for such a picture. No bound (SIZE_MAX) for 0, no pixel limit.
    static constexpr size_t largestEncodedBytes(uint64_t maxPixels) {
        if (maxPixels == 0 || maxPixels > (SIZE_MAX - (size_t(1) << 20)) / 4) return SIZE_MAX;
        return size_t(maxPixels * 4 + (size_t(1) << 20));
    }
    // The disk cache's size limit in bytes; by default kDefaultDiskLimit.
    void setDiskLimit(uint64_t bytes) { m_diskLimit = bytes; }
    // The memory cache's limit in bytes as memoryBytes() counts them; by default kDefaultMemoryLimit.
    // An image larger than the limit is handed over but not kept.
    void setMemoryLimit(uint64_t bytes);
    // Bytes the memory cache's images hold or may take back: 4 a pixel, given back or not, plus their
    // encoded bytes (pictures kept only while shown do not count).
    uint64_t memoryBytes() const { return m_memoryBytes; }
    // What the disk cache holds, as the loader counts it.
    uint64_t diskBytes() const;
    size_t diskFileCount() const;
    // The most pixels an image may have; by default kDefaultMaxPixels.
    void setMaxPixels(uint64_t pixels) { m_maxPixels = pixels; }
    // The most pixels a picture is decoded at, a larger one coming down to it in its proportions: by
    // default the screen's (Device), the largest the app draws a picture at. 0: the pixel cap.
    void setDrawnPixels(uint64_t pixels) { m_drawnPixels = pixels; }

private:
    explicit RemoteImageLoader(std::string cacheFolder);
    struct Waiter {
        Target target;
        uint64_t generation;
        std::weak_ptr<const void> owner;
        Completion completion;
    };
    std::string diskName(const std::string& url) const;
    void remember(const std::string& url, const std::shared_ptr<Image>& image);
    // The image to hand over: a picture of kShownOnlyBytes or more marked to trim the heap when it
    // goes; any other image as it is.
    static std::shared_ptr<Image> shownOnly(const std::shared_ptr<Image>& image);
    void trimMemory();
    std::shared_ptr<Image> fromMemory(const std::string& url);
    void startFetch(const std::string& url);
    void finish(const std::string& url, const Result<std::shared_ptr<Image>>& image);
    uint64_t nextGeneration(Target target);
    bool isCurrent(const Waiter& waiter) const;

    std::string m_folder;
    Fetcher m_fetcher;
    std::shared_ptr<RemoteImageDiskIndex> m_disk;
    struct Kept {
        std::shared_ptr<Image> image;
        uint64_t bytes = 0;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Kept> m_memory;
    std::list<std::string> m_memoryOrder;                              // used longest ago first
    std::unordered_map<std::string, std::weak_ptr<Image>> m_shownOnly; // of kShownOnlyBytes or more
    uint64_t m_memoryBytes = 0;
    uint64_t m_memoryLimit = kDefaultMemoryLimit;
    std::map<std::string, std::vector<Waiter>> m_inflight;
    std::map<Target, uint64_t> m_targets;
    uint64_t m_generation = 0;
    std::shared_ptr<std::atomic<int>> m_downloads = std::make_shared<std::atomic<int>>(0);
    std::atomic<uint64_t> m_diskLimit{kDefaultDiskLimit};
    std::atomic<uint64_t> m_maxPixels{kDefaultMaxPixels};
    std::atomic<uint64_t> m_drawnPixels{0};
};

} // namespace platform
