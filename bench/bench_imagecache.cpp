// Cost of one image download into the remote-image loader's disk cache when the cache is full of
// files, next to one into an empty cache, in the same run:
//   BM_DownloadIntoEmptyCache   load() of a new URL up to its completion on the main thread: the
//                               fetch (bytes from memory, no network), decoding, the atomic write
//                               and the size bookkeeping, with a cache of no more than 500 files
//   BM_DownloadIntoFullCache    the same with 2,500 files in the cache at its size limit, so that
//                               every download also removes the file used longest ago
//   BM_DiskHitDecodedOffMain    load() of a URL on disk and not in memory: what the main thread
//                               spends inside load() (the decoding runs on a download queue)
// Budget: BM_DownloadIntoFullCache <= 1.3 * BM_DownloadIntoEmptyCache.
// Run, alternating the two so that both see the same machine:
//   bench_imagecache --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only=true
#include "platform/foundation/Files.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageLoader.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace platform;

// A small photo-like PNG (a cell's thumbnail), a few kilobytes.
const std::vector<uint8_t>& samplePng() {
    static const std::vector<uint8_t> png = [] {
        Canvas canvas({80, 60});
        for (int i = 0; i < 6; ++i) {
            canvas.setFillColor(Color::rgb(40 * i, 255 - 30 * i, 90));
            canvas.fillRect(Rect(0, 10 * i, 80, 10));
        }
        auto data = canvas.makeImage()->pngData();
        return std::vector<uint8_t>(data.value().begin(), data.value().end());
    }();
    return png;
}

std::shared_ptr<RemoteImageLoader> makeLoader(test::TestEnvironment& env, const std::string& name) {
    std::string folder = env.sandbox().caches() + "/" + name;
    auto loader = RemoteImageLoader::create(folder);
    loader->setFetcher([](const std::string&) { return Result<std::vector<uint8_t>>(samplePng()); });
    return loader;
}

// One load of a URL never seen, up to its completion.
bool downloadOne(test::TestEnvironment& env, RemoteImageLoader& loader, const std::string& url,
                 const std::shared_ptr<int>& owner) {
    bool done = false;
    loader.load(url, nullptr, owner, [&](const Result<std::shared_ptr<Image>>&) { done = true; });
    return env.runUntil([&] { return done; }, 10.0);
}

void BM_DownloadIntoEmptyCache(benchmark::State& state) {
    test::TestEnvironment env;
    auto loader = makeLoader(env, "empty");
    auto owner = std::make_shared<int>(0);
    int64_t n = 0;
    for (auto _ : state) {
        if (n % 500 == 499) {
            state.PauseTiming();
            loader->clearDisk();
            loader->clearMemory();
            state.ResumeTiming();
        }
        if (!downloadOne(env, *loader, "http://img.test/empty/" + std::to_string(n++) + ".png", owner))
            state.SkipWithError("no answer");
    }
}
BENCHMARK(BM_DownloadIntoEmptyCache);

void BM_DownloadIntoFullCache(benchmark::State& state) {
    test::TestEnvironment env;
    auto loader = makeLoader(env, "full");
    auto owner = std::make_shared<int>(0);
    const size_t files = 2500;
    // Files as the loader would have left them, then one download so that the cache counts them.
    (void)Files::createDirectories(loader->cacheFolder());
    for (size_t i = 0; i < files; ++i)
        (void)Files::writeAtomically(loader->cacheFolder() + "/filler" + std::to_string(i), samplePng());
    loader->setDiskLimit(uint64_t(files) * samplePng().size());
    int64_t n = 0;
    downloadOne(env, *loader, "http://img.test/full/warm.png", owner);
    for (auto _ : state)
        if (!downloadOne(env, *loader, "http://img.test/full/" + std::to_string(n++) + ".png", owner))
            state.SkipWithError("no answer");
    state.counters["files"] = double(loader->diskFileCount());
}
BENCHMARK(BM_DownloadIntoFullCache);

void BM_DiskHitDecodedOffMain(benchmark::State& state) {
    test::TestEnvironment env;
    auto loader = makeLoader(env, "hits");
    auto owner = std::make_shared<int>(0);
    downloadOne(env, *loader, "http://img.test/hit.png", owner);
    for (auto _ : state) {
        state.PauseTiming();
        loader->clearMemory();
        bool done = false;
        state.ResumeTiming();
        loader->load("http://img.test/hit.png", nullptr, owner,
                     [&](const Result<std::shared_ptr<Image>>&) { done = true; });
        state.PauseTiming();
        env.runUntil([&] { return done; }, 10.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiskHitDecodedOffMain);

} // namespace
