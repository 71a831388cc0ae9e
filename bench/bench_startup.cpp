// Start-up: from the process's start to the launch scene on screen (storyboard registered, the
// application delegate's start-up run, the launch scene's view loaded), and the resident memory at
// that moment. No web view is open. Goals: under 150 ms and under 60 MB. Runs once: a second
// launch in the same process would not be a start-up.
//
// BM_LaunchTurn: a resumed session's first start in a fresh sandbox against the in-process peer:
// the turn of the loop that launches the app (launch_turn_ms, goal: under 10 ms on a quiet
// machine; launch_turn_cpu_ms is its CPU time, which a busy machine does not stretch) and the
// longest main-thread stall in the 3 s after it (longest_turn_ms, goal: under 50 ms), the app's
// clock kept level with the real one (the launch scene's ticks, the log-on, the tab bar), and the
// machine's load (load_1min). Run alone, first in its process, so that the start-up pays for what
// a first start pays for:
//   xvfb-run -a bench_startup --benchmark_filter=LaunchTurn
//
// BM_StallsOnTheRoadToTheTabBar: a resumed session from launch() to the news tab showing its
// channels, one of them a web page beside the first, against the in-process peer; a watcher thread
// posts a task to the main loop every millisecond and keeps the longest wait (a main-thread stall).
// Counters: longest_stall_ms up to the tab bar (goal: under 50 ms), after_ms the longest in the 3 s
// after it, with the web channel not opened (engine_bound says whether the web engine started
// meanwhile: it must not). Needs a display (xvfb-run -a). Run alone, first in its process:
//   xvfb-run -a bench_startup --benchmark_filter=Stalls
//
// BM_FirstWebPage: the same tab bar, then the passenger taps the web channel: the web engine binds
// for the page asked for, behind the page's spinner. Counters: spinner_shown (up over the page
// once it has slid in and asked for its address), page_ms from the tap to the page's load,
// longest_turn_ms the longest main-thread turn meanwhile, and bind_turn_1..3_ms the three longest turns in
// the order they came (each also printed with its time after the tap). Needs a display. Run alone, first in
// its process:
//   xvfb-run -a bench_startup --benchmark_filter=FirstWebPage
#include "app/AppDelegate.h"
#include "app/LaunchViewController.h"
#include "app/Scenes.h"
#include "peer/Script.h"
#include "tests/apphelp/AppHarness.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteBatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Seconds since this process started (/proc/self/stat field 22 against /proc/uptime).
double secondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field; // fields 3..22; the last read is starttime
    double start = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - start;
}

// CPU time of the calling thread in milliseconds: what a turn costs whatever else the machine runs.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The machine's load over the last minute (/proc/loadavg), reported beside each figure.
double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_ProcessStartToLaunchScene(benchmark::State& state) {
    auto sandbox = std::filesystem::temp_directory_path() / ("veltrox-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(sandbox);
    platform::Sandbox::setCurrent(sandbox.string());
    platform::UserDefaults::resetForTesting();
    double shownAt = 0;
    double rss = 0;
    for (auto _ : state) {
        veltrox::registerMainStoryboard();
        auto& app = platform::Application::shared();
        app.setDelegate(veltrox::AppDelegate::create());
        app.launch(nlohmann::json::object(), "Main");
        auto root = platform::Window::keyWindow()->rootViewController();
        benchmark::DoNotOptimize(std::dynamic_pointer_cast<veltrox::LaunchViewController>(root));
        shownAt = secondsSinceProcessStart();
        rss = residentMegabytes();
    }
    state.counters["ms_from_process_start"] = shownAt * 1000.0;
    state.counters["rss_MB"] = rss;
    platform::WriteBatch::drain(); // the start-up's user defaults are still being written
    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
}

// Posts a task to the main loop every millisecond and keeps the longest time one waited to run.
class StallWatch {
public:
    StallWatch() : m_thread([this] { watch(); }) {}
    ~StallWatch() { stop(); }
    void stop() {
        m_running = false;
        if (m_thread.joinable()) m_thread.join();
    }
    // The longest wait so far in milliseconds, and a fresh start.
    double takeLongest() { return m_longest.exchange(0) / 1000.0; }
    // The waits over 10 ms since the last call, as (when it began, how long) in milliseconds from
    // `origin`, in the order they came.
    std::vector<std::pair<double, double>> takeLongWaits(std::chrono::steady_clock::time_point origin) {
        std::lock_guard lock(m_mutex);
        std::vector<std::pair<double, double>> waits;
        for (const auto& [posted, waited] : m_longWaits)
            waits.emplace_back(std::chrono::duration<double, std::milli>(posted - origin).count(),
                               double(waited) / 1000.0);
        m_longWaits.clear();
        return waits;
    }

private:
    using Clock = std::chrono::steady_clock;
    void watch() {
        while (m_running) {
            auto ran = std::make_shared<std::atomic<bool>>(false);
            auto posted = Clock::now();
            platform::RunLoop::main().post([ran] { *ran = true; });
            while (!*ran && m_running)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            auto waited =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - posted).count();
            if (waited > 10000) {
                std::lock_guard lock(m_mutex);
                m_longWaits.emplace_back(posted, waited);
            }
            int64_t longest = m_longest.load();
            while (waited > longest && !m_longest.compare_exchange_weak(longest, waited)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::atomic<bool> m_running{true};
    std::atomic<int64_t> m_longest{0};
    std::mutex m_mutex;
    std::vector<std::pair<Clock::time_point, int64_t>> m_longWaits; // microseconds each
    std::thread m_thread;                                           // last: it starts watching as it is made
};

// A news tab with a web channel (the page's engine binds once the tab shows it).
void scriptWebChannel(veltrox::test::AppHarness& app) {
    nlohmann::json add = nlohmann::json::array();
    add.push_back({{"id", "1"}, {"name", "头条"}, {"number", "1"}, {"type", 2}, {"url", ""}, {"label", "0"}});
    add.push_back({{"id", "8"},
                   {"name", "出行指南"},
                   {"number", "8"},
                   {"type", 2},
                   {"url", app.peer().webBaseUrl() + "/pages/guide.html"},
                   {"label", "1"}});
    app.peer().script("IF00021005",
                      peer::Script::body({{"add", add}, {"notAdd", nlohmann::json::array()}}).always());
}

void BM_LaunchTurn(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double launchTurn = 0, launchCpu = 0, longest = 0;
    bool tabBar = false;
    for (auto _ : state) {
        veltrox::test::AppHarness app;
        scriptWebChannel(app);
        app.storeSession();
        StallWatch watch;
        auto began = Clock::now();
        const double cpuBefore = threadCpuMilliseconds();
        app.launch();
        launchCpu = threadCpuMilliseconds() - cpuBefore;
        launchTurn = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        watch.takeLongest(); // the launch turn itself is counted above
        auto last = Clock::now();
        while (Clock::now() - began < std::chrono::seconds(3)) {
            auto now = Clock::now();
            app.advance(std::chrono::duration<double>(now - last).count());
            last = now;
            app.runUntil([] { return false; }, 0.01);
        }
        longest = watch.takeLongest();
        watch.stop();
        tabBar = app.rootSceneId() == "main";
    }
    state.counters["launch_turn_ms"] = launchTurn;
    state.counters["launch_turn_cpu_ms"] = launchCpu;
    state.counters["longest_turn_ms"] = longest;
    state.counters["tab_bar_shown"] = tabBar ? 1 : 0;
    state.counters["load_1min"] = loadAverage();
}

void BM_StallsOnTheRoadToTheTabBar(benchmark::State& state) {
    double before = 0, after = 0;
    bool bound = false;
    for (auto _ : state) {
        veltrox::test::AppHarness app;
        scriptWebChannel(app);
        app.storeSession();
        StallWatch watch;
        app.launch();
        bool shown = false;
        for (int step = 0; step < 200 && !shown; ++step) {
            app.advance(0.1);
            shown = app.runUntil([&] { return app.rootSceneId() == "main" && app.screenShows("出行指南"); },
                                 0.05);
        }
        benchmark::DoNotOptimize(app.screen()); // the frame with the tab bar
        before = watch.takeLongest();
        if (!shown) state.SkipWithError("the news tab with its web channel never showed");
        app.runUntil([] { return false; }, 3.0);
        after = watch.takeLongest();
        watch.stop();
        bound = platform::WebEngine::isToolkitStarted();
    }
    state.counters["longest_stall_ms"] = before;
    state.counters["after_ms"] = after;
    state.counters["engine_bound"] = bound ? 1 : 0;
    state.counters["load_1min"] = loadAverage();
}

// Keeps the app's clock level with the real one (animations, timers) until `done` or `seconds`.
bool runLevel(veltrox::test::AppHarness& app, const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    auto began = Clock::now(), last = began;
    while (Clock::now() - began < std::chrono::duration<double>(seconds)) {
        auto now = Clock::now();
        app.advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (app.runUntil(done, 0.005)) return true;
    }
    return false;
}

void BM_FirstWebPage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double pageMs = 0, longest = 0;
    bool spinner = false, loaded = false;
    std::vector<std::pair<double, double>> turns;
    for (auto _ : state) {
        veltrox::test::AppHarness app;
        scriptWebChannel(app);
        app.storeSession();
        app.launch();
        if (!runLevel(
                app, [&] { return app.rootSceneId() == "main" && app.screenShows("出行指南"); }, 20.0))
            state.SkipWithError("the news tab with its web channel never showed");
        runLevel(
            app, [] { return false; }, 1.0);
        StallWatch watch;
        const auto tapped = Clock::now();
        app.tap("出行指南");
        // The page slides in and asks for its address; its spinner is up while it loads.
        auto page = [] { return platform::Inspector::find<platform::WebView>(); };
        runLevel(
            app, [&] { return page() && page()->isLoading(); }, 10.0);
        if (auto shown = page())
            for (const auto& view : shown->subviews())
                spinner = spinner ||
                          (std::dynamic_pointer_cast<platform::LoadingSpinner>(view) && !view->isHidden());
        loaded = runLevel(
            app, [&] { return page() && !page()->isLoading() && !page()->request().url.empty(); }, 60.0);
        pageMs = std::chrono::duration<double, std::milli>(Clock::now() - tapped).count();
        longest = watch.takeLongest();
        turns = watch.takeLongWaits(tapped);
        watch.stop();
    }
    for (const auto& [at, ms] : turns)
        std::fprintf(stderr, "turn of %.1f ms at +%.0f ms after the tap\n", ms, at);
    auto longestThree = turns;
    std::sort(longestThree.begin(), longestThree.end(), [](auto& a, auto& b) { return a.second > b.second; });
    longestThree.resize(std::min<size_t>(3, longestThree.size()));
    std::sort(longestThree.begin(), longestThree.end());
    for (size_t i = 0; i < longestThree.size(); ++i)
        state.counters["bind_turn_" + std::to_string(i + 1) + "_ms"] = longestThree[i].second;
    state.counters["spinner_shown"] = spinner ? 1 : 0;
    state.counters["page_loaded"] = loaded ? 1 : 0;
    state.counters["page_ms"] = pageMs;
    state.counters["longest_turn_ms"] = longest;
    state.counters["load_1min"] = loadAverage();
}

} // namespace

BENCHMARK(BM_LaunchTurn)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StallsOnTheRoadToTheTabBar)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstWebPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToLaunchScene)->Iterations(1)->Unit(benchmark::kMillisecond);
