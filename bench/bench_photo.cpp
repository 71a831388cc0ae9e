// Memory and time of large pictures.
//
// BM_PickOfAHugePhoto: picking a very large photo for feedback: a 30000 x 30000 one-bit PNG of
// 700 KB (made in memory) taken into the album as the simulator takes a photo file
// (Image::fromEncoded), then picked into a feedback slot (FeedbackDraft::fitted, which keeps it
// within the draft's pixel limit). kept_mb: what the photo in the slot holds.
//
// BM_PageOfPictures/KIND: a page of 12 remote pictures loaded through the remote-image loader (bytes
// from memory) and each drawn into a news row's picture of 110 x 80 points at scale 2, on the main
// thread. KIND 0-2: pictures at the cap, 4096 x 4096 (a GIF of 11 KB, a one-bit PNG of a few KB, a
// progressive JPEG whose header claims the size in 290 bytes); 3: ordinary news photos (750 x 422
// JPEG) to compare with. kept_mb: the pixels of the page's pictures; draw_ms: the main
// thread's drawing of the page; the time: the page loaded and drawn.
//
// BM_DecodeOfALargeJpeg: an 8000 x 8000 photo-like JPEG decoded within the pixel cap (Image::fromData,
// as an album photo is). kept_mb: its pixels.
//
// Counters: peak_mb, the process's resident high-water mark above where it stood before (the mark is
// reset first, /proc/self/clear_refs). Run by hand, each alone in its process, an old build and a new
// one in turn:
//   bench_photo --benchmark_filter=PickOfAHugePhoto
//   bench_photo --benchmark_filter='PageOfPictures/0' (1, 2, 3)
//   bench_photo --benchmark_filter=DecodeOfALargeJpeg
#include "Account/FeedbackDraft.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageLoader.h"
#include "tests/support/FramesGif.h"
#include "tests/support/LyingJpeg.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
double statusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

void resetHighWaterMark() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_PickOfAHugePhoto(benchmark::State& state) {
    const auto png =
        std::make_shared<const platform::Image::Bytes>(platform::test::solidPng(30000, 30000, 70, 130, 180));
    double peak = 0, kept = 0;
    for (auto _ : state) {
        resetHighWaterMark();
        const double before = statusMegabytes("VmRSS:");
        auto photo = platform::Image::fromEncoded(png);
        if (!photo.ok()) {
            state.SkipWithError(photo.error().description.c_str());
            return;
        }
        auto picked = veltrox::FeedbackDraft::fitted(photo.value());
        benchmark::DoNotOptimize(picked->pixelAt(0, 0));
        peak = statusMegabytes("VmHWM:") - before;
        kept = double(picked->pixelByteCount()) / (1 << 20);
    }
    state.counters["peak_mb"] = peak;
    state.counters["kept_mb"] = kept;
}
BENCHMARK(BM_PickOfAHugePhoto)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DecodeOfALargeJpeg(benchmark::State& state) {
    using namespace platform;
    Image::Bytes jpeg;
    {
        Canvas canvas({8000, 8000}, 1, Opacity::Opaque);
        for (int i = 0; i < 8000; i += 40) {
            canvas.setFillColor(Color::rgb(i % 255, 90 + i % 120, 200 - i % 150));
            canvas.fillRect(Rect(i, 0, 40, 8000 - i / 2));
        }
        jpeg = canvas.makeImage()->jpegData(0.8).value();
    }
    double peak = 0, kept = 0;
    for (auto _ : state) {
        resetHighWaterMark();
        const double before = statusMegabytes("VmRSS:");
        auto image = Image::fromData(std::span<const uint8_t>(jpeg));
        if (!image.ok()) {
            state.SkipWithError(image.error().description.c_str());
            return;
        }
        peak = std::max(peak, statusMegabytes("VmHWM:") - before);
        kept = double(image.value()->pixelByteCount()) / (1 << 20);
    }
    state.counters["peak_mb"] = peak;
    state.counters["kept_mb"] = kept;
}
BENCHMARK(BM_DecodeOfALargeJpeg)->Iterations(3)->Unit(benchmark::kMillisecond);

// The bytes of one picture of the page, by KIND.
platform::Image::Bytes pictureOfKind(int64_t kind) {
    using namespace platform;
    if (kind == 0) return test::solidGif(4096, 4096);
    if (kind == 1) return test::solidPng(4096, 4096, 0, 128, 255);
    if (kind == 2) return test::lyingProgressiveJpeg(4096);
    Canvas canvas({750, 422}, 1, Opacity::Opaque);
    for (int i = 0; i < 750; i += 25) {
        canvas.setFillColor(Color::rgb(i % 255, 90 + i % 120, 200 - i % 150));
        canvas.fillRect(Rect(i, 0, 25, 422 - i / 3));
    }
    return canvas.makeImage()->jpegData(0.8).value();
}

void BM_PageOfPictures(benchmark::State& state) {
    using namespace platform;
    constexpr int kPictures = 12;
    constexpr double kWidth = 110, kHeight = 80;
    test::TestEnvironment env;
    const std::vector<uint8_t> bytes = pictureOfKind(state.range(0));
    auto owner = std::make_shared<int>(0);
    double peak = 0, kept = 0, drawMs = 0;
    int page = 0;
    for (auto _ : state) {
        auto loader = RemoteImageLoader::create(env.sandbox().caches() + "/page" + std::to_string(page++));
        loader->setFetcher([&](const std::string&) { return Result<std::vector<uint8_t>>(bytes); });
        resetHighWaterMark();
        const double before = statusMegabytes("VmRSS:");
        std::vector<std::shared_ptr<Image>> shown(kPictures);
        int answered = 0;
        for (int i = 0; i < kPictures; ++i)
            loader->load("http://img.test/" + std::to_string(i), nullptr, owner,
                         [&, i](const Result<std::shared_ptr<Image>>& image) {
                             ++answered;
                             if (image.ok()) shown[size_t(i)] = image.value();
                         });
        if (!env.runUntil([&] { return answered == kPictures; }, 120)) {
            state.SkipWithError("no answer");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        Canvas canvas({kWidth, kHeight * kPictures}, 2.0);
        for (int i = 0; i < kPictures; ++i)
            if (shown[size_t(i)]) canvas.drawImage(*shown[size_t(i)], Rect(0, kHeight * i, kWidth, kHeight));
        drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, statusMegabytes("VmHWM:") - before);
        kept = 0;
        for (const auto& image : shown)
            if (image) kept += double(image->pixelByteCount()) / (1 << 20);
        loader->clearDisk();
    }
    state.counters["peak_mb"] = peak;
    state.counters["kept_mb"] = kept;
    state.counters["draw_ms"] = drawMs / double(state.iterations());
}
BENCHMARK(BM_PageOfPictures)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
