#include "sim/Simulator.h"

#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

namespace veltrox::sim {
namespace {

// A simulator with its peer on the test's environment, its warnings dropped. A test that needs
// other options (or another clock) sets them before it calls boot().
class SimulatorScript : public testing::Test {
protected:
    SimulatorScript() {
        options.peer = true;
        options.quiet = true;
    }

    // Makes the simulator of `options` (in place of any before it) and boots it; a failure carries
    // what the boot said.
    testing::AssertionResult boot() {
        simulator.emplace(options);
        std::ostringstream err;
        if (simulator->boot(err)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << err.str();
    }

    // Runs `script` on the booted simulator; answers the exit status and the output.
    std::pair<int, std::string> run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const int status = simulator->run(in, out, true);
        return {status, out.str()};
    }

    platform::test::TestEnvironment env;
    SimOptions options;
    std::optional<Simulator> simulator;
};

TEST_F(SimulatorScript, AnUnmetExpectOrABadCommandFailsTheRun) {
    ASSERT_TRUE(boot());
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"# a comment\n\nexpect launchJump\n", 0},
        {"expect 不在屏幕上\n", 1},
        {"frobnicate\n", 1},
        {"push {not json\n", 1},
        {"push {\"aps\": {\"alert\": \"新消息\"}}\n", 0}, // the app registered at start-up
        {"type 123\n", 1},                                // no input has the focus
        {"scroll sideways\n", 1},
        {"scroll down\n", 1}, // nothing scrolls on the launch scene
        {"tab 1\n", 1},       // no tab bar yet
        {"wait 2\nexpect launchJump\n", 0},
    };
    for (const auto& c : cases) {
        auto [status, out] = run(c.script);
        EXPECT_EQ(status, c.status) << c.script << out;
    }
    EXPECT_EQ(run("quit\nexpect 不在屏幕上\n").first, 0);
    EXPECT_TRUE(simulator->quit());
}

constexpr const char* kLoggedOnNews = "session\nwait 5\n";

TEST_F(SimulatorScript, ATapUnderAnotherViewSaysWhichViewTookIt) {
    ASSERT_TRUE(boot());
    // Right after a log-on the news tab's first-run guide lies over the whole window.
    auto [status, out] = run(std::string(kLoggedOnNews) + "expect over: ImageView #newsGuide\n"
                                                          "tap 发现\nexpect [*资讯]\n");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("tap: \"发现\" lies under ImageView #newsGuide (0,0 "), std::string::npos) << out;
}

TEST_F(SimulatorScript, ADoubleTapLandsTwiceBeforeAnythingSettles) {
    ASSERT_TRUE(boot());
    // An empty feedback form sent twice in a row is refused twice: two toasts.
    auto [status, out] = run(std::string(kLoggedOnNews) + "tap newsGuide\ntap newsGuide\ntab 3\nwait 3\n"
                                                          "tap 设置\nwait 1\ntap 意见反馈\nwait 1\n"
                                                          "doubletap 提交\n"
                                                          "expect drawn 请输入意见反馈内容\n");
    EXPECT_EQ(status, 0) << out;
    const std::string last = out.substr(out.rfind("> doubletap"));
    const size_t first = last.find("\"请输入意见反馈内容\"");
    ASSERT_NE(first, std::string::npos) << last;
    EXPECT_NE(last.find("\"请输入意见反馈内容\"", first + 1), std::string::npos) << last;
}

// A page's alert on a page that has loaded takes nothing out of the work under way: with the
// page's share data still on its way (the peer holds the answer), the pending count stays above 0
// while the alert waits for the passenger, so a wait for rest still waits for that answer.
TEST_F(SimulatorScript, APageDialogOnALoadedPageLeavesARequestInFlightCounted) {
    ASSERT_TRUE(boot());
    std::istringstream in(std::string(kLoggedOnNews) +
                          "tap newsGuide\ntap newsGuide\nhold IF00041004\n"
                          "push {\"aps\": {\"alert\": \"换乘指引\", \"detailType\": \"0\", "
                          "\"url\": \"{{web}}/pages/notice/later.html\"}}\n"
                          "tap 换乘指引\n"
                          "wait 30 until 西直门站换乘通道已调整，请按标识通行。\n"
                          "expect alert: — 西直门站换乘通道已调整，请按标识通行。 [确定]\n");
    std::ostringstream out;
    ASSERT_EQ(simulator->run(in, out, true), 0) << out.str();
    EXPECT_GE(platform::PendingWork::count(), 1u) << out.str();
    std::istringstream rest("release IF00041004\ntap 确定\nwait 2\nexpect gone alert:\n");
    EXPECT_EQ(simulator->run(rest, out, true), 0) << out.str();
}

// Work that never ends (a page that never finishes loading) holds one wait for rest to its limit,
// not every step of every command after it; work begun after it is still waited for.
TEST_F(SimulatorScript, WorkThatNeverEndsHoldsOneWaitNotEveryStep) {
    ASSERT_TRUE(boot());
    std::ostringstream out;
    auto timed = [&](const char* command) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(simulator->command(command, out)) << command << out.str();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double alone = timed("wait 5");
    std::optional<platform::PendingWork::Token> stuck(platform::PendingWork::begin());
    const double beside = timed("wait 5");
    // A wait gives up after ten seconds: five of them (one a step) took fifty.
    EXPECT_LT(beside - alone, 25.0) << "alone " << alone << " s, beside work that never ends " << beside
                                    << " s";

    bool landed = false;
    std::promise<void> go;
    std::thread worker([token = platform::PendingWork::begin(), ready = go.get_future(), &landed]() mutable {
        ready.wait();
        platform::RunLoop::main().post([&landed] { landed = true; });
        token = {};
    });
    platform::RunLoop::main().post([&go] { go.set_value(); });
    EXPECT_TRUE(simulator->command("wait 1", out)) << out.str();
    worker.join();
    EXPECT_TRUE(landed) << "the wait let a command end before the work it started had landed";
    stuck.reset();
}

// The app's time on a machine so loaded that each real moment of the simulator's work lasts ten
// times as long for the app: the half second a command settles lets five seconds go by.
class LoadedMachineClock final : public platform::Clock {
public:
    explicit LoadedMachineClock(platform::TimeInterval start) : m_start(start), m_real(realNow()) {}
    platform::TimeInterval now() const override {
        std::lock_guard lock(m_mutex);
        return m_start + m_offset + (realNow() - m_real) * kSlowdown;
    }
    void advanceTo(platform::TimeInterval time) override {
        const platform::TimeInterval current = now();
        std::lock_guard lock(m_mutex);
        if (time > current) m_offset += time - current;
    }
    void sleepFor(platform::TimeInterval seconds) override {
        const platform::TimeInterval target = now() + seconds;
        while (now() < target)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool isManual() const override { return false; }

private:
    static constexpr double kSlowdown = 10;
    static double realNow() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    mutable std::mutex m_mutex;
    platform::TimeInterval m_start;
    double m_real;
    platform::TimeInterval m_offset = 0;
};

TEST_F(SimulatorScript, APushBannerRestsUntilTheNextCommandHoweverLongTheMachineTakes) {
    platform::RunLoop::main().setClock(std::make_shared<LoadedMachineClock>(env.now()));
    // The banner rests 3 s of the app's time; the push command alone takes longer than that here.
    // It comes once the launch and the first-run guide are over: on such a machine the launch
    // advert's seconds run out while the first screen prints, and a guide laid over the window a
    // moment after the banner came in would hide it (a race with the launch, not the banner's rest).
    ASSERT_TRUE(boot());
    auto [status, out] = run("wait 5\nscroll right\nscroll right\ntap introduction_close\n"
                             "expect 手机号登录\n"
                             "push {\"aps\": {\"alert\": \"早高峰列车加密\"}}\n"
                             "expect 早高峰列车加密\n"
                             "tap 早高峰列车加密\n"
                             "wait 2\n"
                             "expect gone 早高峰列车加密\n");
    EXPECT_EQ(status, 0) << out;
}

// A leap of days moves the clock (the one a phone runs on, not a test's manual one) at once, and
// each timer that fell due meanwhile fires once: a repeating one does not run every beat it missed.
TEST_F(SimulatorScript, ALeapFiresEachTimerThatFellDueOnce) {
    auto& loop = platform::RunLoop::main();
    loop.setClock(std::make_shared<platform::SystemClock>());
    ASSERT_TRUE(boot());

    auto owner = std::make_shared<int>(0);
    int hourly = 0, inThreeDays = 0, inEightDays = 0;
    auto beat =
        platform::Timer::scheduled(3600, platform::Repeats::Yes, owner, [&](platform::Timer&) { ++hourly; });
    loop.performAfter(3 * 86400, owner, [&] { ++inThreeDays; });
    loop.performAfter(8 * 86400, owner, [&] { ++inEightDays; });
    const platform::TimeInterval before = loop.now();
    std::ostringstream out;
    EXPECT_TRUE(simulator->command("leap 7d", out)) << out.str();
    EXPECT_GE(loop.now() - before, 7 * 86400);
    EXPECT_LT(loop.now() - before, 7 * 86400 + 600);
    EXPECT_EQ(hourly, 1);
    EXPECT_EQ(inThreeDays, 1);
    EXPECT_EQ(inEightDays, 0);
    // The beat goes on from the leap's end.
    EXPECT_GT(beat->fireDate(), loop.now());
    EXPECT_LE(beat->fireDate(), loop.now() + 3600);

    for (const char* wrong : {"leap", "leap a week", "leap -3d", "leap 2w"})
        EXPECT_FALSE(simulator->command(wrong, out)) << wrong;
    EXPECT_NE(out.str().find("leap: \"a week\" is no stretch of time"), std::string::npos) << out.str();
}

// With --still-clock the app's time starts at one fixed date and moves only as the script moves it
// (and by the fixed moment each command settles), however fast the machine's own time runs: two
// runs of one script show the same screens.
TEST_F(SimulatorScript, AStillClockMovesOnlyWithTheScript) {
    auto& loop = platform::RunLoop::main();
    loop.setClock(std::make_shared<LoadedMachineClock>(env.now()));
    options.stillClock = true;
    ASSERT_TRUE(boot());
    // Booting settles once: half a second past the start.
    EXPECT_DOUBLE_EQ(loop.now(), kStillClockStart + 0.5);

    std::ostringstream out;
    const platform::TimeInterval start = loop.now();
    // Looking at the screen and real time passing move nothing; a push's hold does not let it run.
    // Whatever the command set going runs until the loop is at rest; the real time that takes (any
    // at all) would move a clock that followed the machine's.
    ASSERT_TRUE(simulator->command("expect launchJump", out)) << out.str();
    EXPECT_TRUE(env.runUntilIdle());
    EXPECT_DOUBLE_EQ(loop.now(), start);
    ASSERT_TRUE(simulator->command("push {\"aps\": {\"alert\": \"新消息\"}}", out)) << out.str();
    const platform::TimeInterval pushed = loop.now();
    EXPECT_TRUE(env.runUntilIdle());
    EXPECT_DOUBLE_EQ(loop.now(), pushed);
    struct Case {
        const char* command;
        platform::TimeInterval moves;
    };
    const Case cases[] = {
        {"expect launchJump", 0},
        {"skip 30", 30 + 0.5},
        {"wait 2", 2 * (1 + 0.2) + 0.5},
        {"leap 1d", 86400 + 0.5},
    };
    for (const auto& c : cases) {
        const platform::TimeInterval before = loop.now();
        EXPECT_TRUE(simulator->command(c.command, out)) << c.command << out.str();
        EXPECT_NEAR(loop.now() - before, c.moves, 1e-6) << c.command;
    }
}

TEST_F(SimulatorScript, TwoRunsOnAStillClockShowTheSameScreens) {
    // The launch advert counts down, the first-run guide pages and the log-on screen slides in by
    // the app's clock; on this machine real time runs ten times as fast for the app.
    platform::RunLoop::main().setClock(std::make_shared<LoadedMachineClock>(env.now()));
    options.stillClock = true;
    // Each phone boots a simulator of its own, in place of the one before.
    auto runOn = [this](const char* phone) {
        options.sandbox = env.sandbox().root() + "/" + phone;
        if (auto booted = boot(); !booted) return std::string(booted.message());
        auto [status, out] = run("wait 2\nwait 3\nscroll right\nscroll right\ntap introduction_close\n");
        std::ostringstream said;
        said << out << status << " at " << std::fixed << platform::RunLoop::main().now() << "\n";
        return said.str();
    };
    const std::string first = runOn("first");
    EXPECT_NE(first.find("手机号登录"), std::string::npos) << first;
    EXPECT_EQ(runOn("second"), first);
}

TEST_F(SimulatorScript, MarkedScreensFailUnlessExcepted) {
    ASSERT_TRUE(boot());
    ASSERT_EQ(run(std::string(kLoggedOnNews) + "tap newsGuide\ntap newsGuide\nexpect unmarked\n").first, 0);
    // A button drawn white on white: listed, but nobody can see it.
    auto panel = platform::View::create({40, 300, 240, 60});
    panel->setBackgroundColor(platform::Color::white());
    panel->setUserInteractionEnabled(false);
    auto ghost = platform::Button::create(platform::ButtonType::Custom, {60, 10, 120, 40});
    ghost->setTitle("看不见的按钮");
    ghost->setTitleColor(platform::Color::white());
    panel->addSubview(ghost);
    platform::Window::keyWindow()->addSubview(panel);
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"expect 看不见的按钮\n", 0},
        {"expect drawn 看不见的按钮\n", 1},
        {"expect gone 看不见的按钮\n", 1},
        {"expect unmarked\n", 1},
        {"expect unmarked except 看不见\n", 0},
        {"expect unmarked except nothing | unseen: Button\n", 0},
        {"allow 看不见的按钮\nexpect unmarked\n", 0}, // from here on
        {"expect unmarked\n", 0},
    };
    for (const auto& c : cases) {
        auto [status, out] = run(c.script);
        EXPECT_EQ(status, c.status) << c.script << out;
    }
}

// A page whose script never yields, left open on the news tab, stalls the simulator once: the
// steps after it wait only for work beyond it, each within a few real seconds, where each took
// a time-out for every rendering of the page (about 40 s for a tap).
TEST_F(SimulatorScript, ABusyPageOpenOnTheNewsTabStallsItOnce) {
    ASSERT_TRUE(boot());
    const std::string channels =
        R"({"add":[{"id":"8","name":"出行指南","number":"8","type":2,"url":"{{web}}/pages/notice/spin.html",)"
        R"("label":"1"},{"id":"1","name":"头条","number":"1","type":1,"url":"","label":"0"}],"notAdd":[]})";
    auto [status, out] = run("peer reply IF00021005 " + channels + "\n" + kLoggedOnNews +
                             "tap newsGuide\ntap newsGuide\nexpect 出行指南\n");
    ASSERT_EQ(status, 0) << out;
    for (const char* step : {"wait 1\n", "tap 头条\n", "tap 出行指南\n", "wait 1\n"}) {
        const auto began = std::chrono::steady_clock::now();
        auto [stepStatus, stepOut] = run(step);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(stepStatus, 0) << step << stepOut;
        EXPECT_LT(took, 8.0) << step;
    }
}

TEST(SimulatorBoot, RefusesToStartWithoutAWholeBundle) {
    platform::test::TestEnvironment env;
    const auto built = platform::Bundle::main().root();
    const auto partial = env.sandbox().root() + "/partial-bundle";
    ASSERT_TRUE(platform::Files::createDirectories(partial).ok());
    ASSERT_TRUE(platform::Files::copy(built + "/Info.plist", partial + "/Info.plist").ok());
    struct Case {
        std::string root;
        const char* said;
    };
    const Case cases[] = {
        {"", "no app bundle found"},
        {env.sandbox().root() + "/nowhere", "has no Info.plist"},
        {partial, "has no settings.json"},
    };
    for (const auto& c : cases) {
        platform::Bundle::setMainRoot(c.root);
        Simulator simulator(SimOptions{});
        std::ostringstream err;
        EXPECT_FALSE(simulator.boot(err)) << c.root;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
    platform::Bundle::setMainRoot(built);
}

TEST(SimulatorArguments, UnknownOrIncompleteOptionsAreRefused) {
    SimOptions options;
    std::ostringstream err;
    const char* good[] = {"veltrox", "--peer",  "--sandbox", "/tmp/x",       "--script",
                          "t.txt",   "--shots", "s",         "--still-clock"};
    EXPECT_TRUE(parseArguments(9, const_cast<char**>(good), options, err));
    EXPECT_TRUE(options.peer);
    EXPECT_TRUE(options.stillClock);
    EXPECT_EQ(options.sandbox, "/tmp/x");
    EXPECT_EQ(options.shots, "s");
    const char* missing[] = {"veltrox", "--sandbox"};
    EXPECT_FALSE(parseArguments(2, const_cast<char**>(missing), options, err));
    const char* unknown[] = {"veltrox", "--fast"};
    EXPECT_FALSE(parseArguments(2, const_cast<char**>(unknown), options, err));
}

} // namespace
} // namespace veltrox::sim
