#include "platform/net/RemoteImageLoader.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/HeapTrim.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSweep.h"
#include "tests/platform/net/LocalServer.h"
#include "tests/support/FramesGif.h"
#include "tests/support/LyingJpeg.h"
#include "tests/support/PageServer.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>

using namespace platform;
using platform::test::PageServer;
using platform::test::TestEnvironment;

namespace {

std::string pngOfSize(int w, int h) {
    Canvas canvas({static_cast<double>(w), static_cast<double>(h)});
    canvas.setFillColor(Color::rgb(0, 128, 255));
    canvas.fillRect(Rect(0, 0, w, h));
    auto png = canvas.makeImage()->pngData();
    return std::string(png.value().begin(), png.value().end());
}

// Collects what a completion receives.
struct Delivery {
    int calls = 0;
    std::shared_ptr<Image> image;
    std::optional<Error> error;

    RemoteImageLoader::Completion completion() {
        return [this](const Result<std::shared_ptr<Image>>& result) {
            ++calls;
            if (result.ok())
                image = result.value();
            else
                error = result.error();
        };
    }
};

class RemoteImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("veltrox-images-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        server.file("/a.png", pngOfSize(40, 30), "image/png");
        server.file("/b.png", pngOfSize(10, 10), "image/png");
        server.file("/missing.png", "not here", "text/plain", 404);
        server.file("/text.png", "this is no image", "image/png");
        for (const char* name : {"/c1.png", "/c2.png", "/c3.png", "/c4.png"})
            server.file(name, pngOfSize(40, 30), "image/png");
        server.file("/big.png", pngOfSize(200, 150), "image/png");
        server.file("/screen.png", pngOfSize(750, 700), "image/png"); // 2.1 MB decoded
        server.start();
        loader = RemoteImageLoader::create(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    TestEnvironment env;
    PageServer server;
    std::filesystem::path folder;
    std::shared_ptr<RemoteImageLoader> loader;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

} // namespace

TEST_F(RemoteImageLoaderTest, TenConcurrentRequestsForOneUrlMakeOneDownload) {
    std::vector<Delivery> deliveries(10);
    for (Delivery& d : deliveries)
        loader->load(server.url("/a.png"), nullptr, owner, d.completion());
    ASSERT_TRUE(env.runUntil([&] { return deliveries.back().calls == 1; }));
    EXPECT_EQ(server.hits("/a.png"), 1);
    EXPECT_EQ(loader->downloadCount(), 1);
    for (const Delivery& d : deliveries) {
        EXPECT_EQ(d.calls, 1);
        ASSERT_TRUE(d.image);
        EXPECT_EQ(d.image->size(), (Size{40, 30}));
    }
}

TEST_F(RemoteImageLoaderTest, MemoryHitsAnswerAtOnceAndDiskHitsAreDecodedInTheBackground) {
    Delivery first;
    loader->load(server.url("/a.png"), nullptr, owner, first.completion());
    EXPECT_EQ(first.calls, 0) << "a download never answers inside load()";
    ASSERT_TRUE(env.runUntil([&] { return first.calls == 1; }));

    Delivery fromMemory;
    loader->load(server.url("/a.png"), nullptr, owner, fromMemory.completion());
    EXPECT_EQ(fromMemory.calls, 1);
    EXPECT_EQ(fromMemory.image, first.image);

    auto restarted = RemoteImageLoader::create(folder.string()); // an empty memory, the same disk
    Delivery fromDisk;
    restarted->load(server.url("/a.png"), nullptr, owner, fromDisk.completion());
    EXPECT_EQ(fromDisk.calls, 0) << "the main thread decodes nothing";
    ASSERT_TRUE(env.runUntil([&] { return fromDisk.calls == 1; }));
    ASSERT_TRUE(fromDisk.image);
    EXPECT_EQ(fromDisk.image->size(), (Size{40, 30}));
    EXPECT_EQ(server.hits("/a.png"), 1);
    EXPECT_EQ(restarted->downloadCount(), 0);
}

TEST_F(RemoteImageLoaderTest, ANewLoadForATargetDropsItsPreviousDelivery) {
    int cell = 0; // a reused cell: first row A, then row B
    Delivery rowA, rowB, other;
    loader->load(server.url("/a.png"), &cell, owner, rowA.completion());
    loader->load(server.url("/a.png"), nullptr, owner, other.completion());
    loader->load(server.url("/b.png"), &cell, owner, rowB.completion());
    ASSERT_TRUE(env.runUntil([&] { return rowB.calls == 1 && other.calls == 1; }));
    EXPECT_EQ(rowA.calls, 0);
    ASSERT_TRUE(rowB.image);
    EXPECT_EQ(rowB.image->size(), (Size{10, 10}));

    // An answer from the cache also replaces a pending load of the same target.
    Delivery pendingC, cachedA;
    loader->load(server.url("/missing.png"), &cell, owner, pendingC.completion());
    loader->load(server.url("/a.png"), &cell, owner, cachedA.completion());
    EXPECT_EQ(cachedA.calls, 1);
    Delivery after;
    loader->load(server.url("/missing.png"), nullptr, owner, after.completion());
    ASSERT_TRUE(env.runUntil([&] { return after.calls == 1; }));
    EXPECT_EQ(pendingC.calls, 0);
}

TEST_F(RemoteImageLoaderTest, NoDeliveryToADeadOwnerOrACancelledTarget) {
    int view = 0;
    Delivery dead, cancelled, alive;
    auto shortLived = std::make_shared<int>(1);
    loader->load(server.url("/a.png"), nullptr, shortLived, dead.completion());
    loader->load(server.url("/a.png"), &view, owner, cancelled.completion());
    loader->load(server.url("/a.png"), nullptr, owner, alive.completion());
    shortLived.reset();
    loader->cancel(&view);
    ASSERT_TRUE(env.runUntil([&] { return alive.calls == 1; }));
    EXPECT_EQ(dead.calls, 0);
    EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(RemoteImageLoaderTest, FailuresComeBackAsErrorsAndAreNotCached) {
    struct Case {
        std::string url;
        bool immediate;
    };
    for (const Case& c :
         {Case{server.url("/missing.png"), false}, Case{server.url("/text.png"), false}, Case{"", true}}) {
        Delivery d;
        loader->load(c.url, nullptr, owner, d.completion());
        EXPECT_EQ(d.calls, c.immediate ? 1 : 0) << c.url;
        ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; })) << c.url;
        ASSERT_TRUE(d.error.has_value()) << c.url;
        EXPECT_EQ(d.error->domain, "RemoteImageLoader");
        EXPECT_FALSE(d.image);
        if (!c.url.empty()) {
            EXPECT_EQ(loader->cachedImage(c.url), nullptr);
        }
    }
    Delivery again;
    loader->load(server.url("/missing.png"), nullptr, owner, again.completion());
    ASSERT_TRUE(env.runUntil([&] { return again.calls == 1; }));
    EXPECT_EQ(server.hits("/missing.png"), 2) << "a failure is fetched again next time";
}

TEST_F(RemoteImageLoaderTest, DiskCacheKeepsToItsLimit) {
    const uint64_t one = pngOfSize(40, 30).size();
    loader->setDiskLimit(one * 5 / 2);
    for (const char* name : {"/c1.png", "/c2.png", "/c3.png", "/c4.png"}) {
        Delivery d;
        loader->load(server.url(name), nullptr, owner, d.completion());
        ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; })) << name;
        ASSERT_TRUE(d.image) << name;
    }
    uint64_t total = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        total += entry.file_size();
        ++files;
    }
    EXPECT_LE(total, one * 5 / 2);
    EXPECT_EQ(files, 2);
    auto restarted = RemoteImageLoader::create(folder.string());
    EXPECT_TRUE(restarted->cachedImage(server.url("/c4.png"))) << "the newest stays";
}

TEST_F(RemoteImageLoaderTest, AnImageOfTooManyPixelsIsRefused) {
    loader->setMaxPixels(100 * 100);
    Delivery big, small;
    loader->load(server.url("/big.png"), nullptr, owner, big.completion());
    loader->load(server.url("/a.png"), nullptr, owner, small.completion());
    ASSERT_TRUE(env.runUntil([&] { return big.calls == 1 && small.calls == 1; }));
    ASSERT_TRUE(big.error.has_value());
    EXPECT_NE(big.error->description.find("pixels"), std::string::npos) << big.error->description;
    EXPECT_FALSE(big.image);
    EXPECT_EQ(loader->cachedImage(server.url("/big.png")), nullptr);
    EXPECT_TRUE(small.image);
}

// Pictures too large to draw as they are, served and kept on the disk: a side past what a surface
// draws comes within the screen's pixels, from the download and from the disk alike, and draws; one past
// the pixel cap, or whose header claims 65535 x 65535 pixels and holds one row, is refused as a
// failed download is, and a cache file of it is removed.
TEST_F(RemoteImageLoaderTest, APictureTooLargeToDrawComesWithinTheBoundsOrIsRefused) {
    const Color sky = Color::rgb(0, 128, 255);
    struct Case {
        const char* path;
        test::OversizedPicture picture;
        int keptWidth, keptHeight; // 0 x 0: refused
    };
    const Case cases[] = {
        // Within the screen's pixels (750 x 1334), the most the app draws a picture at.
        {"/wide.png", test::kWideBanner, 10002, 100},
        {"/tall.png", test::kTallStrip, 100, 10002},
        {"/long.png", test::kPastTheCap, 0, 0},
        {"/liar.png", test::kLyingHeader, 0, 0},
    };
    PageServer large;
    std::map<std::string, std::string> files;
    for (const Case& c : cases) {
        const auto png = c.picture.png();
        files[c.path] = std::string(png.begin(), png.end());
        large.file(c.path, files[c.path], "image/png");
    }
    large.start();
    auto drawn = [&](const std::shared_ptr<Image>& image, const Case& c) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.keptWidth);
        EXPECT_EQ(image->pixelHeight(), c.keptHeight);
        Canvas canvas({60, 60});
        canvas.drawImage(*image, Rect(0, 0, 60, 60));
        EXPECT_EQ(canvas.makeImage()->pixelAt(30, 30), sky);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.name);
        const std::string url = large.url(c.path);
        Delivery d;
        loader->load(url, nullptr, owner, d.completion());
        ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; }));
        // The same bytes as a cache file: one kept of a small picture at the address, then changed.
        const std::string stored = (folder / (std::string("stored") + c.path)).string();
        auto first = RemoteImageLoader::create(stored);
        first->setFetcher([small = pngOfSize(4, 3)](const std::string&) {
            return Result<std::vector<uint8_t>>(std::vector<uint8_t>(small.begin(), small.end()));
        });
        Delivery smallOne;
        first->load(url, nullptr, owner, smallOne.completion());
        ASSERT_TRUE(env.runUntil([&] { return smallOne.calls == 1; }));
        const auto names = Files::list(stored).value();
        ASSERT_EQ(names.size(), 1u);
        const std::string file = stored + "/" + names[0];
        ASSERT_TRUE(Files::writeAtomically(file, files[c.path]).ok());
        auto kept = RemoteImageLoader::create(stored)->cachedImage(url);
        if (c.keptWidth == 0) {
            EXPECT_TRUE(d.error.has_value());
            EXPECT_FALSE(d.image);
            EXPECT_FALSE(kept);
            EXPECT_FALSE(Files::exists(file));
            continue;
        }
        drawn(d.image, c);
        drawn(kept, c);
    }
}

// A picture refused at its header stops its download there: a server sends the first 64 KB of a PNG
// that claims 32768 x 32767 pixels and holds the rest back; the load is refused while the server
// still holds (the whole reply was waited for before, and decoded), its queue free for the next
// picture, and the server's rest finds the connection gone.
TEST_F(RemoteImageLoaderTest, ADownloadRefusedAtItsHeaderStopsThere) {
    const auto png = test::clearPng16(32768, 32767, 4096);
    const std::string liar(png.begin(), png.end());
    constexpr size_t kFirst = 64 << 10;
    test::Gate gate;
    std::atomic<bool> restSent{false}, served{false};
    test::LocalServer slow;
    slow.server.Get("/liar.png", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(liar.size(), "image/png",
                                      [&](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0) return sink.write(liar.data(), kFirst);
                                          gate.pass();
                                          restSent = sink.write(liar.data() + offset, liar.size() - offset);
                                          served = true;
                                          return restSent.load();
                                      });
    });
    slow.start();
    Delivery refused;
    loader->load(slow.url("/liar.png"), nullptr, owner, refused.completion());
    const bool answered = env.runUntil([&] { return refused.calls == 1; });
    const bool stillHeld = !served;
    gate.open();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(stillHeld);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_NE(refused.error->description.find("pixels"), std::string::npos) << refused.error->description;
    EXPECT_TRUE(env.runUntil([&] { return served.load(); }));
    EXPECT_FALSE(restSent);
}

// Pictures of 4096 x 4096 (a GIF of 11 KB, a one-bit PNG, a progressive JPEG whose 290 bytes claim it)
// served for a news row are decoded within the screen's pixels, the most the app draws them at, from
// the download and from the disk alike: a picture takes at most 4 MB, not 64, and draws in its colour
// in a row of 110 x 80 points. Before, each was decoded whole (a page of them: 578 to 718 MB).
TEST_F(RemoteImageLoaderTest, APictureAtTheCapIsDecodedAtTheSizeTheScreenDrawsIt) {
    const uint64_t screenPixels = 750 * 1334;
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
        bool sky; // drawn in the sky blue (the JPEG is grey)
    };
    const Case cases[] = {
        {"/cap.gif", test::solidGif(4096, 4096), true},
        {"/cap.png", test::solidPng(4096, 4096, 0, 128, 255), true},
        {"/cap.jpg", test::lyingProgressiveJpeg(4096), false},
    };
    PageServer large;
    for (const Case& c : cases)
        large.file(c.path, std::string(c.bytes.begin(), c.bytes.end()), "image/png");
    large.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Delivery downloaded;
        loader->load(large.url(c.path), nullptr, owner, downloaded.completion());
        ASSERT_TRUE(env.runUntil([&] { return downloaded.calls == 1; }));
        ASSERT_TRUE(downloaded.image) << (downloaded.error ? downloaded.error->description : "");
        loader->clearMemory();
        auto stored = loader->cachedImage(large.url(c.path));
        ASSERT_TRUE(stored);
        for (const auto& image : {downloaded.image, stored}) {
            EXPECT_EQ(image->pixelWidth(), image->pixelHeight());
            EXPECT_LE(uint64_t(image->pixelWidth()) * uint64_t(image->pixelHeight()), screenPixels);
            EXPECT_GE(image->pixelWidth(), 512);
            Canvas canvas({110, 80}, 2.0);
            canvas.drawImage(*image, Rect(0, 0, 110, 80));
            if (c.sky) {
                EXPECT_EQ(canvas.makeImage()->pixelAt(110, 80), Color::rgb(0, 128, 255));
            }
        }
    }
}

TEST_F(RemoteImageLoaderTest, TheMemoryCacheCountsBytesAndKeepsWhatWasUsedLast) {
    // a.png and c1..c3: their pixels decoded, and the bytes they keep to decode them again
    const uint64_t one = 40 * 30 * 4 + pngOfSize(40, 30).size();
    loader->setMemoryLimit(2 * one);
    auto loadAll = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Delivery d;
            loader->load(server.url(name), nullptr, owner, d.completion());
            ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; })) << name;
        }
    };
    loadAll({"/c1.png", "/c2.png"});
    EXPECT_EQ(loader->memoryBytes(), 2 * one);
    loadAll({"/c1.png"}); // a hit: c1 is now the one used last
    loadAll({"/c3.png"}); // c2 makes room
    EXPECT_EQ(loader->memoryBytes(), 2 * one);
    Delivery c1, c2;
    loader->load(server.url("/c1.png"), nullptr, owner, c1.completion());
    EXPECT_EQ(c1.calls, 1) << "kept in memory";
    loader->load(server.url("/c2.png"), nullptr, owner, c2.completion());
    EXPECT_EQ(c2.calls, 0) << "read back from disk";
    ASSERT_TRUE(env.runUntil([&] { return c2.calls == 1; }));
    EXPECT_EQ(server.hits("/c2.png"), 1);

    // An image larger than the whole limit is handed over but not kept.
    loader->setMemoryLimit(one / 2);
    EXPECT_EQ(loader->memoryBytes(), 0u);
    Delivery a, again;
    loader->load(server.url("/a.png"), nullptr, owner, a.completion());
    ASSERT_TRUE(env.runUntil([&] { return a.calls == 1; }));
    EXPECT_TRUE(a.image);
    EXPECT_EQ(loader->memoryBytes(), 0u);
}

TEST_F(RemoteImageLoaderTest, TheDiskCacheCountsAsFilesComeAndGoAndTrimsWhatWasUsedLongestAgo) {
    const uint64_t one = pngOfSize(40, 30).size();
    loader->setDiskLimit(one * 5 / 2);
    auto loadOne = [&](const std::shared_ptr<RemoteImageLoader>& from, const char* name) {
        Delivery d;
        from->load(server.url(name), nullptr, owner, d.completion());
        ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; })) << name;
    };
    loadOne(loader, "/c1.png");
    loadOne(loader, "/c2.png");
    EXPECT_EQ(loader->diskBytes(), 2 * one);
    EXPECT_EQ(loader->diskFileCount(), 2u);
    // A disk hit (from a loader with an empty memory) is a use: c2 is now the one used longest ago.
    auto second = RemoteImageLoader::create(folder.string());
    loadOne(second, "/c1.png");
    loadOne(loader, "/c3.png");
    EXPECT_EQ(loader->diskFileCount(), 2u);
    EXPECT_EQ(loader->diskBytes(), 2 * one);
    auto fresh = RemoteImageLoader::create(folder.string());
    EXPECT_TRUE(fresh->cachedImage(server.url("/c1.png")));
    EXPECT_FALSE(fresh->cachedImage(server.url("/c2.png")));
    EXPECT_TRUE(fresh->cachedImage(server.url("/c3.png")));
    EXPECT_EQ(server.hits("/c1.png"), 1);
}

TEST_F(RemoteImageLoaderTest, AScreensPictureIsKeptOnlyWhileShownAndItsGoingTrimsTheHeap) {
    Delivery shown;
    loader->load(server.url("/screen.png"), nullptr, owner, shown.completion());
    ASSERT_TRUE(env.runUntil([&] { return shown.calls == 1; }));
    ASSERT_TRUE(shown.image);
    ASSERT_GE(uint64_t(shown.image->pixelWidth()) * shown.image->pixelHeight() * 4,
              RemoteImageLoader::kShownOnlyBytes);
    EXPECT_EQ(loader->memoryBytes(), 0u) << "not counted against the memory limit";

    Delivery whileShown;
    loader->load(server.url("/screen.png"), nullptr, owner, whileShown.completion());
    EXPECT_EQ(whileShown.calls, 1) << "answered at once while a view holds it";
    EXPECT_EQ(whileShown.image, shown.image);

    ASSERT_TRUE(env.runUntilIdle());
    const uint64_t trims = HeapTrim::trimsForTesting();
    std::weak_ptr<Image> held = shown.image;
    shown.image.reset();
    whileShown.image.reset();
    EXPECT_TRUE(held.expired()) << "the cache let it go with its screen";
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims) << "not in the turn that freed it";
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1);

    Delivery back;
    loader->load(server.url("/screen.png"), nullptr, owner, back.completion());
    EXPECT_EQ(back.calls, 0) << "read back from disk in the background";
    ASSERT_TRUE(env.runUntil([&] { return back.calls == 1; }));
    ASSERT_TRUE(back.image);
    EXPECT_EQ(back.image->size(), (Size{750, 700}));
    EXPECT_EQ(server.hits("/screen.png"), 1);

    // A news-sized picture stays in memory after its view has let it go.
    Delivery news;
    loader->load(server.url("/a.png"), nullptr, owner, news.completion());
    ASSERT_TRUE(env.runUntil([&] { return news.calls == 1; }));
    news.image.reset();
    Delivery newsAgain;
    loader->load(server.url("/a.png"), nullptr, owner, newsAgain.completion());
    EXPECT_EQ(newsAgain.calls, 1);
    EXPECT_EQ(loader->memoryBytes(), 40u * 30u * 4u + pngOfSize(40, 30).size());
}

TEST_F(RemoteImageLoaderTest, APictureNotDrawnForAWhileGivesItsPixelsBackYetStaysCachedAndCounted) {
    server.file("/photo.png", pngOfSize(60, 34), "image/png");
    auto restarted = RemoteImageLoader::create(folder.string()); // reads what `loader` downloaded
    struct Case {
        const char* name;
        std::shared_ptr<RemoteImageLoader> from;
    };
    for (const Case& c : {Case{"downloaded", loader}, Case{"read from disk", restarted}}) {
        SCOPED_TRACE(c.name);
        Delivery d;
        c.from->load(server.url("/photo.png"), nullptr, owner, d.completion());
        ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; }));
        ASSERT_TRUE(d.image);
        EXPECT_TRUE(d.image->canDropPixels());
        Canvas before(d.image->size());
        before.drawImage(*d.image, Rect({0, 0}, d.image->size()));
        const uint64_t counted = c.from->memoryBytes();
        EXPECT_EQ(counted, 60u * 34u * 4u + pngOfSize(60, 34).size());

        env.advance(ImageSweep::kUndrawnSeconds);
        EXPECT_FALSE(d.image->holdsPixels());
        EXPECT_EQ(c.from->memoryBytes(), counted) << "pixels given back still count against the limit";
        Delivery again;
        c.from->load(server.url("/photo.png"), nullptr, owner, again.completion());
        EXPECT_EQ(again.calls, 1) << "still a memory hit";
        EXPECT_EQ(again.image, d.image);
        Canvas asked(d.image->size()); // drawn, it asks for its pixels, decoded off the main thread
        asked.drawImage(*again.image, Rect({0, 0}, d.image->size()));
        ASSERT_TRUE(env.runUntilIdle());
        EXPECT_TRUE(d.image->holdsPixels());
        Canvas after(d.image->size());
        after.drawImage(*again.image, Rect({0, 0}, d.image->size()));
        EXPECT_EQ(after.makeImage()->pngData().value(), before.makeImage()->pngData().value());
    }
    EXPECT_EQ(server.hits("/photo.png"), 1);
}

// The cache files of the sandbox are the app's own: one that is a FIFO, a link or longer than any
// picture the loader takes is neither waited for, followed nor read, but set aside beside the
// cache as "<name>.corrupt-<time>", and the picture is downloaded and kept anew.
TEST_F(RemoteImageLoaderTest, ACacheFileThatIsAFifoALinkOrPastItsBoundIsSetAsideAndDownloadedAgain) {
    const std::string cache = env.sandbox().caches() + "/RemoteImages";
    const std::string outside = env.sandbox().root() + "-outside.png";
    ASSERT_TRUE(Files::writeAtomically(outside, pngOfSize(10, 10), 0644).ok());
    using Make = std::function<void(const std::string& path)>;
    const std::pair<const char*, Make> cases[] = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to a picture outside",
         [&](const std::string& path) { ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0); }},
        // Two megabytes, none of them on the disk: past what a picture of 100 x 100 pixels takes.
        {"past its bound",
         [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), off_t(2) << 20), 0); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(cache);
        auto first = RemoteImageLoader::create(cache);
        Delivery downloaded;
        first->load(server.url("/a.png"), nullptr, owner, downloaded.completion());
        ASSERT_TRUE(env.runUntil([&] { return downloaded.calls == 1; }));
        const auto names = Files::list(cache).value();
        ASSERT_EQ(names.size(), 1u);
        const std::string path = cache + "/" + names[0];
        if (std::string(name) != "past its bound") {
            ASSERT_TRUE(Files::remove(path).ok());
        }
        make(path);

        auto restarted = RemoteImageLoader::create(cache); // an empty memory, the same disk
        restarted->setMaxPixels(100 * 100);
        const int hits = server.hits("/a.png");
        Delivery again;
        restarted->load(server.url("/a.png"), nullptr, owner, again.completion());
        ASSERT_TRUE(env.runUntil([&] { return again.calls == 1; }));
        ASSERT_TRUE(again.image);
        EXPECT_EQ(again.image->size(), (Size{40, 30}));
        EXPECT_EQ(server.hits("/a.png"), hits + 1);
        size_t setAside = 0;
        const auto entries = Files::list(cache).value();
        for (const auto& entry : entries)
            setAside += entry.starts_with(names[0] + ".corrupt-");
        EXPECT_EQ(setAside, 1u);
        EXPECT_EQ(Files::readWhole(path, 1 << 20).valueOr(""), pngOfSize(40, 30)) << "kept anew";
        EXPECT_EQ(restarted->diskFileCount(), 1u) << "what was set aside is not counted";
    }
    struct stat st {};
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the link's target is left alone";
    std::filesystem::remove(outside);
}

// A caches folder that is a link to one elsewhere is no folder of the app's: it is set aside, and
// the picture is kept in a caches folder made anew, nothing written, removed or made owner-only
// out there.
TEST_F(RemoteImageLoaderTest, ACachesFolderThatIsALinkIsSetAsideAndThePictureKeptInANewOne) {
    namespace fs = std::filesystem;
    const std::string caches = env.sandbox().root() + "/Library/Caches";
    const std::string outside = env.sandbox().root() + "-outside";
    fs::create_directories(outside + "/RemoteImages");
    fs::permissions(outside + "/RemoteImages", fs::perms(0755));
    ASSERT_TRUE(Files::writeAtomically(outside + "/RemoteImages/.ab12.tmp-a1B2c3", std::string("x")).ok());
    fs::create_directories(env.sandbox().root() + "/Library");
    fs::remove_all(caches);
    fs::create_directory_symlink(outside, caches);
    auto loader = RemoteImageLoader::create(caches + "/RemoteImages");
    Delivery downloaded;
    loader->load(server.url("/a.png"), nullptr, owner, downloaded.completion());
    ASSERT_TRUE(env.runUntil([&] { return downloaded.calls == 1; }));
    ASSERT_TRUE(downloaded.image);
    EXPECT_FALSE(fs::is_symlink(caches));
    EXPECT_EQ(Files::list(caches + "/RemoteImages").valueOr({}).size(), 1u);
    EXPECT_EQ(Files::list(outside + "/RemoteImages").valueOr({}),
              std::vector<std::string>{".ab12.tmp-a1B2c3"});
    EXPECT_EQ(fs::status(outside + "/RemoteImages").permissions(), fs::perms(0755));
    fs::remove_all(outside);
}

// The cache's folder swapped for a link to one elsewhere while the loader works is set aside at its
// next use: a picture of the same name out there is neither read nor shown, nothing out there is
// written or removed, and the picture is downloaded again into a folder made anew.
TEST_F(RemoteImageLoaderTest, ACacheFolderSwappedForALinkIsSetAsideAtItsNextUse) {
    namespace fs = std::filesystem;
    const std::string cache = env.sandbox().caches() + "/RemoteImages";
    const std::string outside = env.sandbox().root() + "-outside";
    auto cacheLoader = RemoteImageLoader::create(cache);
    Delivery downloaded;
    cacheLoader->load(server.url("/a.png"), nullptr, owner, downloaded.completion());
    ASSERT_TRUE(env.runUntil([&] { return downloaded.calls == 1; }));
    const auto names = Files::list(cache).value();
    ASSERT_EQ(names.size(), 1u);

    fs::create_directories(outside);
    fs::permissions(outside, fs::perms(0755));
    const std::string theirs = pngOfSize(10, 10);
    ASSERT_TRUE(Files::writeAtomically(outside + "/" + names[0], theirs, 0644).ok());
    fs::remove_all(cache);
    fs::create_directory_symlink(outside, cache);
    cacheLoader->clearMemory();

    EXPECT_FALSE(cacheLoader->cachedImage(server.url("/a.png")));
    Delivery again;
    cacheLoader->load(server.url("/a.png"), nullptr, owner, again.completion());
    ASSERT_TRUE(env.runUntil([&] { return again.calls == 1; }));
    ASSERT_TRUE(again.image);
    EXPECT_EQ(again.image->size(), (Size{40, 30}));
    EXPECT_EQ(server.hits("/a.png"), 2);
    EXPECT_EQ(Files::list(outside).valueOr({}), names);
    EXPECT_EQ(Files::readWhole(outside + "/" + names[0], 1 << 20).valueOr(""), theirs);
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0755));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(cache)));
    EXPECT_EQ(Files::list(cache).valueOr({}), names);
    fs::remove_all(outside);
}

// A write killed before its rename leaves a temporary beside the cache files: it goes when the
// cache is next opened, and is neither counted nor trimmed as a picture.
TEST_F(RemoteImageLoaderTest, TemporariesAKilledWriteLeftGoWhenTheCacheIsNextOpened) {
    std::filesystem::create_directories(folder);
    const std::string temporary = (folder / ".0123abcd.tmp-Xq81zP").string();
    const std::string kept = (folder / "notes.tmp").string();
    ASSERT_TRUE(Files::writeAtomically(temporary, std::string(5000, 'x')).ok());
    ASSERT_TRUE(Files::writeAtomically(kept, std::string("not ours to judge")).ok());
    auto opened = RemoteImageLoader::create(folder.string());
    Delivery d;
    opened->load(server.url("/a.png"), nullptr, owner, d.completion());
    ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; }));
    EXPECT_FALSE(Files::exists(temporary));
    EXPECT_TRUE(Files::exists(kept));
    EXPECT_EQ(opened->diskBytes(), pngOfSize(40, 30).size() + std::string("not ours to judge").size());
}

// What the cache would refuse to read back is not written: a picture whose bytes run past what one
// of its pixel limit takes (here trailing bytes after the picture) is handed over but not kept.
TEST_F(RemoteImageLoaderTest, APictureLongerThanTheCacheReadsBackIsHandedOverButNotKept) {
    server.file("/padded.png", pngOfSize(40, 30) + std::string(1100 * 1024, '\0'), "image/png");
    loader->setMaxPixels(100 * 100);
    Delivery d;
    loader->load(server.url("/padded.png"), nullptr, owner, d.completion());
    ASSERT_TRUE(env.runUntil([&] { return d.calls == 1; }));
    ASSERT_TRUE(d.image) << (d.error ? d.error->description : "");
    EXPECT_EQ(d.image->size(), (Size{40, 30}));
    EXPECT_EQ(loader->diskFileCount(), 0u);
}
