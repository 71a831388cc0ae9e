/*
 * Exercises the behaviour that PushedScreen gives its subclasses: the busy overlay, the back and
 * save items, and the bar styles. SampleScreen opens up the inherited calls and counts button taps
 * and saves, so a test can tell whether a touch reached the screen. The tests push it onto a
 * navigation stack and move the simulated clock by hand, because the overlay's fade and the
 * transitions take time. The root screen must be in place before anything is pushed.
 */
#include "SharedViews.h"

#include "Common/Views/PushedScreen.h"
#include "Common/Views/ScreenKit.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationBar.h"

namespace veltrox::test {
namespace {

// A pushed screen with one button, a save item and the busy overlay on call.
class SampleScreen : public PushedScreen {
public:
    using PushedScreen::NavigationBar;
    // Uses plain new because the constructor is protected, which std::make_shared could not reach.
    static std::shared_ptr<SampleScreen> create(NavigationBar bar = NavigationBar::Shown) {
        return std::shared_ptr<SampleScreen>(new SampleScreen(bar));
    }
    void busy(std::string text = BusyOverlay::kLoading) { showBusy(std::move(text)); }
    void done() { hideBusy(); }
    bool busyNow() const { return isBusy(); }
    void leave() { doBack(); }
    int taps = 0, saves = 0;

protected:
    explicit SampleScreen(NavigationBar bar) : PushedScreen(bar) {}
    void viewDidLoad() override {
        setTitle("样例");
        addBackItem();
        enableSwipeBack();
        addSaveItem(&SampleScreen::save);
        auto button = platform::Button::create(platform::ButtonType::Custom, {20, 100, 200, 44});
        button->setTitle("下一步");
        button->setTitleColor(ScreenKit::green());
        // The handler captures nothing and receives the screen as its argument, so it holds no
        // reference of its own to the screen.
        button->addTarget(self<SampleScreen>(), platform::ControlEvent::TouchUpInside,
                          [](SampleScreen& screen) { ++screen.taps; });
        view()->addSubview(button);
    }

private:
    void save() { ++saves; }
};

// Counts occurrences that do not overlap. `part` must not be empty: the search moves on by its
// length and would otherwise stay at the same position for ever.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class PushedScreenTest : public testing::Test {
protected:
    SharedViews ui;

    void SetUp() override { ui.showNavigationRoot(); }
};

TEST_F(PushedScreenTest, BusyOverlayCoversTheScreenUntilItHasFadedOut) {
    auto screen = SampleScreen::create();
    ui.push(screen);
    ASSERT_TRUE(platform::Inspector::tapText("下一步"));
    EXPECT_EQ(screen->taps, 1);

    screen->busy();
    screen->busy(); // a second request before the first reply: still one overlay
    ui.settle(0.5);
    const std::string shown = platform::Inspector::screenText();
    EXPECT_EQ(count(shown, "hud: 加载中"), 1u) << shown;
    // The result of the tap is ignored on purpose. What matters is that the counter stays at 1.
    platform::Inspector::tapText("下一步");
    EXPECT_EQ(screen->taps, 1) << "the overlay takes the taps meant for the screen";

    // A single call ends the overlay although busy() was called twice, so the calls are not
    // counted against each other.
    screen->done();
    // At 0.2 s the overlay is still visible and isBusy() still true; at 0.2 + 0.15 = 0.35 s both
    // have ended. A change to the fade time has to stay between those two points or this test must
    // change with it.
    ui.env.advance(0.2);
    EXPECT_TRUE(screen->busyNow());
    EXPECT_NE(platform::Inspector::screenText().find("加载中"), std::string::npos) << "still fading";
    ui.env.advance(0.15);
    EXPECT_FALSE(screen->busyNow());
    EXPECT_EQ(platform::Inspector::screenText().find("加载中"), std::string::npos);
    ASSERT_TRUE(platform::Inspector::tapText("下一步"));
    EXPECT_EQ(screen->taps, 2);

    // Hiding without an overlay must also leave nothing behind that would remove the one shown
    // next.
    screen->done(); // nothing shows: nothing happens
    screen->busy("保存中");
    ui.settle(0.5);
    EXPECT_NE(platform::Inspector::screenText().find("hud: 保存中"), std::string::npos);
}

// The pushed screen's own choice decides whether the bar shows, even if the root had hidden it:
// case two starts with a hidden bar and expects a visible one. The status bar is dark on light
// while the screen is up and returns to light content once it has gone.
TEST_F(PushedScreenTest, BarsBackAndSaveItems) {
    struct Case {
        bool hiddenByRoot;
        bool screenHidesBar;
        bool barHidden;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "root hides: " << c.hiddenByRoot << ", screen hides: " << c.screenHidesBar);
        // Set before the push and without animation, so each case starts from a known bar state
        // whatever the previous one left.
        ui.navigation->setNavigationBarHidden(c.hiddenByRoot, false);
        auto screen = SampleScreen::create(c.screenHidesBar ? SampleScreen::NavigationBar::Hidden
                                                            : SampleScreen::NavigationBar::Shown);
        ui.push(screen);
        EXPECT_EQ(ui.navigation->isNavigationBarHidden(), c.barHidden);
        EXPECT_EQ(platform::Application::shared().statusBarStyle(), platform::StatusBarStyle::Default);
        if (!c.barHidden) {
            ASSERT_TRUE(platform::Inspector::tapText("保存"));
            EXPECT_EQ(screen->saves, 1);
            ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
        } else {
            // With the bar hidden there is no back item to tap, so the screen is left through
            // doBack() directly.
            screen->leave();
        }
        ui.settle();
        // Just the root remains, which also gives the next case the same starting stack.
        EXPECT_EQ(ui.navigation->viewControllers().size(), 1u);
        EXPECT_EQ(platform::Application::shared().statusBarStyle(), platform::StatusBarStyle::LightContent);
    }
}

} // namespace
} // namespace veltrox::test
