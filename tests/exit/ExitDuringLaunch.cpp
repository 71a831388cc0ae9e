// A process that starts the app's background work and returns from main() after the microseconds
// it is told (real time: that work runs meanwhile), so that the process exits at that moment of
// it. The exit test runs it at several.
//
//   exit_during_launch warm-up MICROSECONDS SANDBOX   the cipher warm-up alone (the server key's parse)
//   exit_during_launch launch MICROSECONDS SANDBOX    the app's whole start-up in SANDBOX
#include "Common/Util/AppSettings.h"
#include "Common/Util/CipherWarmUp.h"
#include "app/AppDelegate.h"
#include "app/Scenes.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (argc != 4 || (mode != "warm-up" && mode != "launch")) {
        std::fprintf(stderr, "usage: exit_during_launch warm-up|launch MICROSECONDS SANDBOX\n");
        return 2;
    }
    if (mode == "warm-up") {
        // The moment counts from the warm-up's start on its queue, whatever the thread's start took.
        std::atomic<bool> started{false};
        veltrox::CipherWarmUp::queue().async([&started] { started = true; });
        veltrox::CipherWarmUp::begin(veltrox::AppSettings::shared().string("serverPublicKey"));
        while (!started)
            std::this_thread::yield();
    } else {
        platform::Sandbox::setCurrent(argv[3]);
        veltrox::registerMainStoryboard();
        auto& app = platform::Application::shared();
        app.setDelegate(veltrox::AppDelegate::create());
        app.launch(nlohmann::json::object(), "Main");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::atol(argv[2])));
    return 0;
}
