// The news tab's web channels: six channels with pages, visited in turn as a passenger swipes
// through them (each made current, its page loaded, then looked at for two seconds of the app's
// clock), then back to the first. Reports the time from a channel made current to its page loaded
// (manual time, the mean of the seven), and, once the passenger has rested on the first channel for
// a while, the web processes that run and their memory (resident and proportional, in MB). Needs an
// X display.
//
//     xvfb-run -a build/rel/bench/bench_channels
#include "News/NewsMainScrollView.h"
#include "tests/apphelp/AppHarness.h"
#include "tests/support/WebProcesses.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/web/WebView.h"

#include <benchmark/benchmark.h>

#include <chrono>

using veltrox::test::AppHarness;
using json = nlohmann::json;

namespace {

constexpr int kChannels = 6;

json webChannels(const std::string& web) {
    const char* pages[] = {"guide.html",       "share-test.html",  "app.html?id=3001",
                           "app.html?id=3002", "app.html?id=3003", "app.html?id=3004"};
    json list = json::array();
    for (int i = 0; i < kChannels; ++i)
        list.push_back({{"id", std::to_string(80 + i)},
                        {"name", "频道" + std::to_string(i + 1)},
                        {"number", std::to_string(80 + i)},
                        {"type", 2},
                        {"url", web + "/pages/" + pages[i]},
                        {"label", "0"}});
    return {{"add", list}, {"notAdd", json::array()}};
}

std::shared_ptr<veltrox::NewsMainScrollView> pages() {
    return std::dynamic_pointer_cast<veltrox::NewsMainScrollView>(
        platform::Inspector::findId("newsMainScrollView"));
}

// Makes channel `index` current as a swipe that comes to rest there does, and waits for its page.
// Answers the real seconds it took, or a negative number when the page never loaded.
double visit(AppHarness& app, veltrox::NewsMainScrollView& strip, size_t index) {
    const auto began = std::chrono::steady_clock::now();
    strip.setContentOffset({strip.bounds().width() * double(index), 0});
    strip.loadData();
    auto page = std::dynamic_pointer_cast<platform::WebView>(strip.mainViewArray[index]);
    const bool loaded =
        page && app.runUntil([&] { return !page->isLoading() && !page->request().url.empty(); }, 30.0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    app.advance(2.0);
    return loaded ? took : -1;
}

void BM_SixWebChannels(benchmark::State& state) {
    for (auto _ : state) {
        AppHarness app;
        app.peer().script("IF00021005", peer::Script::body(webChannels(app.peer().webBaseUrl())).always());
        platform::UserDefaults::standard().setString("first_start1", "1");
        app.storeSession();
        app.launch();
        app.advance(4.0);
        app.runUntil([] { return pages() && pages()->mainViewArray.size() == kChannels; }, 30.0);
        auto strip = pages();
        if (!strip || strip->mainViewArray.size() != kChannels) {
            state.SkipWithError("the news tab did not show its channels");
            return;
        }
        double total = 0;
        for (size_t i = 0; i <= kChannels; ++i) {
            const double took = visit(app, *strip, i % kChannels);
            if (took < 0) state.SkipWithError("a channel's page never loaded");
            total += took;
        }
        app.advance(5.0); // longer than a page out of sight keeps its process
        app.runUntilAtRest(2.0);
        const auto memory = platform::test::webProcessMemory();
        state.counters["web_processes"] = double(memory.processes);
        state.counters["web_rss_MB"] = memory.rssMB;
        state.counters["web_pss_MB"] = memory.pssMB;
        state.SetIterationTime(total / (kChannels + 1));
    }
}

} // namespace

BENCHMARK(BM_SixWebChannels)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
