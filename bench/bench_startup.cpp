// Start-up: from the process's start to the launch scene on screen (storyboard registered, the
// application delegate's start-up run, the launch scene's view loaded), and the resident memory at
// that moment. No web view is open. Goals: under 150 ms and under 60 MB. Runs once: a second
// launch in the same process would not be a start-up.
#include "app/AppDelegate.h"
#include "app/LaunchViewController.h"
#include "app/Scenes.h"

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
}

} // namespace

BENCHMARK(BM_ProcessStartToLaunchScene)->Iterations(1)->Unit(benchmark::kMillisecond);
