// Memory of picking a very large photo for feedback: a 30000 x 30000 one-bit PNG of 700 KB (made
// in memory) taken into the album as the simulator takes a photo file (Image::fromEncoded), then
// picked into a feedback slot (FeedbackDraft::fitted, which keeps it within the draft's pixel
// limit).
// Counters: peak_mb, the process's resident high-water mark above where it stood before the
// picture was decoded (the mark is reset first, /proc/self/clear_refs), and kept_mb, what the photo
// in the slot holds. Run by hand, alone in its process:
//   bench_photo --benchmark_filter=PickOfAHugePhoto
#include "Account/FeedbackDraft.h"
#include "platform/graphics/Image.h"
#include "tests/support/SolidPng.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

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

} // namespace
