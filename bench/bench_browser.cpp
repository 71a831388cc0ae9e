// The in-app browser: from opening the screen on a page of the local peer to that page finished
// (the page's address, with the account the browser adds, loaded and the spinner gone). The first open also
// starts the web engine; the warm open is every later one, each a new browser screen on the same tab
// (with the CPU time an open costs the app and its web processes, cpu_s), and a warm open right after
// a page whose script never yields was left. The goal: a warm open under 150 ms. Needs an X display.
//
//     xvfb-run -a build/rel/bench/bench_browser --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "WiFi/BrowserChrome.h"
#include "WiFi/WebViewController.h"
#include "app/MainTabBar.h"
#include "tests/apphelp/AppHarness.h"
#include "tests/support/WebProcesses.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using veltrox::WebViewController;

std::shared_ptr<platform::NavigationController> selectedStack() {
    auto bar = std::dynamic_pointer_cast<platform::TabBarController>(
        platform::Window::keyWindow()->rootViewController());
    return std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController());
}

// Opens the browser on `url`, waits for the page, pops it. False when the page never finished.
bool openToFinished(veltrox::test::AppHarness& app, const std::string& url) {
    auto stack = selectedStack();
    auto browser = WebViewController::open(stack, url, nullptr, false);
    bool finished = app.runUntil(
        [&] {
            auto web = std::dynamic_pointer_cast<platform::WebView>(platform::Inspector::findId("webView"));
            return web && web->request().url.starts_with(url) && !web->isLoading() &&
                   !platform::Inspector::find<platform::LoadingSpinner>();
        },
        30.0);
    stack->popViewControllerAnimated(false);
    return finished;
}

struct Phone {
    veltrox::test::AppHarness app;
    std::string page;
    Phone() : page(app.peer().webBaseUrl() + "/Veltrox/news-10232.html") {
        app.launch();
        veltrox::MainTabBar::showMainTabBar();
        app.advance(1.0);
    }
};

void BM_BrowserFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        Phone phone;
        auto start = std::chrono::steady_clock::now();
        if (!openToFinished(phone.app, phone.page)) state.SkipWithError("the page never finished");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_BrowserWarmOpen(benchmark::State& state) {
    Phone phone;
    if (!openToFinished(phone.app, phone.page)) state.SkipWithError("the engine did not start");
    const double cpuBefore = platform::test::cpuSecondsWithChildren();
    for (auto _ : state)
        if (!openToFinished(phone.app, phone.page)) state.SkipWithError("the page never finished");
    // The app's CPU and its web processes', per open.
    state.counters["cpu_s"] = benchmark::Counter(platform::test::cpuSecondsWithChildren() - cpuBefore,
                                                 benchmark::Counter::kAvgIterations);
}

// A warm open right after the passenger has left a page whose script never yields: the page's
// process cannot be kept, and the open must not wait behind it.
void BM_BrowserOpenAfterABusyPage(benchmark::State& state) {
    Phone phone;
    if (!openToFinished(phone.app, phone.page)) state.SkipWithError("the engine did not start");
    const std::string busy = phone.app.peer().webBaseUrl() + "/pages/notice/spin.html";
    for (auto _ : state) {
        state.PauseTiming();
        const int started = phone.app.peer().hits("/pages/notice/spin.html");
        auto stack = selectedStack();
        WebViewController::open(stack, busy, nullptr, false);
        const bool spins = phone.app.runUntil(
            [&] { return phone.app.peer().hits("/pages/notice/spin.html") > started + 1; }, 30.0);
        stack->popViewControllerAnimated(false);
        state.ResumeTiming();
        if (!spins || !openToFinished(phone.app, phone.page)) {
            state.SkipWithError(spins ? "the page never finished" : "the busy page never started");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_BrowserOpenAfterABusyPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BrowserFirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserWarmOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
