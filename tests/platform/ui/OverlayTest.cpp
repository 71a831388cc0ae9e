/*
 * Drives alerts, action sheets, the progress overlay and the loading spinner as a passenger would,
 * through the text and taps the inspector offers, and checks what reaches the page behind them.
 * Each test starts with a fresh screen shown in the rig's window. Fades and delays move only when
 * a test advances the rig's clock, so moments just before and just after an event can be told
 * apart. Handlers count their calls in local variables, which shows both missing and repeated
 * calls.
 */
#include "UiRig.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class OverlayTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ViewController> screen = ViewController::create();
    void SetUp() override { rig.show(screen); }
};

TEST_F(OverlayTest, AlertButtonHandlerRunsExactlyOnce) {
    auto alert = Alert::create("提示", "确定要清空搜索记录吗？");
    int cancels = 0, confirms = 0;
    alert->addButton("取消", AlertActionStyle::Cancel, [&] { ++cancels; });
    alert->addButton("确定", AlertActionStyle::Default, [&] { ++confirms; });
    alert->show();
    EXPECT_EQ(Inspector::screenText(), "alert: 提示 — 确定要清空搜索记录吗？ [取消] [确定]\n");
    // The button is kept in a local so that the same object can be tapped again after the alert
    // has gone.
    auto confirm = Inspector::findText("确定");
    EXPECT_TRUE(Inspector::tap(confirm));
    EXPECT_FALSE(alert->isShown());
    confirm->handleTap({}); // a late second tap on the same button
    // The alert is already dismissed. If it still acted on an index, one of the two counters would
    // move.
    alert->dismissWithButtonIndex(0);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(Inspector::screenText(), "");
}

TEST_F(OverlayTest, AlertIsModal) {
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    // The button fills the whole page, so the point 10, 10 used below hits it whenever nothing
    // lies in front.
    auto button = Button::create(ButtonType::Custom, {0, 0, 375, 667});
    button->setTitle("背后");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    auto alert = Alert::create("t", "m");
    alert->addButton("好");
    alert->show();
    // The point lies on the page's button and not on one of the alert's, so the tap must find no
    // taker. The same tap succeeds once the alert is answered, which shows that the alert was what
    // stopped it.
    EXPECT_FALSE(Inspector::tapAt({10, 10}));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(Inspector::tapText("好"));
    EXPECT_TRUE(Inspector::tapAt({10, 10}));
    EXPECT_EQ(taps, 1);
}

TEST_F(OverlayTest, AnAlertStaysAboveAnOverlayAddedAfterIt) {
    auto alert = Alert::create("提示", "账号在其他地方登录，请重新登录");
    int taps = 0;
    alert->addButton("重新登录", AlertActionStyle::Default, [&] { ++taps; });
    alert->show();
    // The guide covers the full screen and takes touches, so it would swallow the tap if it ended
    // up in front of the alert.
    auto guide = View::create(Screen::main().bounds());
    guide->setUserInteractionEnabled(true);
    Window::keyWindow()->addSubview(guide); // a first-run guide that arrives late
    EXPECT_TRUE(Inspector::tapText("重新登录"));
    // The counter is the firm check: tapText can return true although another view takes the
    // touch, as the progress overlay test shows.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(alert->isShown());
}

TEST_F(OverlayTest, ActionSheetPutsCancelLastAndHostsADatePicker) {
    auto sheet = Alert::create("选择日期", "", AlertStyle::ActionSheet);
    // Cancel is added first on purpose, so that its place at the end comes from its style and not
    // from the order of the calls.
    sheet->addButton("取消", AlertActionStyle::Cancel);
    auto picker = DatePicker::create();
    picker->setDate(0);
    sheet->setAccessoryView(picker);
    // Starts at -1 because 0 is a real date here, the one the picker opens with. A handler that
    // never ran would leave -1.
    TimeInterval chosen = -1;
    sheet->addButton("确定", AlertActionStyle::Default, [&] { chosen = picker->date(); });
    sheet->show();
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"确定", "取消"}));
    EXPECT_EQ(Inspector::screenText(), "sheet: 选择日期 {1970-01-01} [确定] [取消]\n");
    // Picked after the sheet is shown: 365 days of 86400 s after the start of 1970. The handler
    // reads the picker when it is tapped, so it must see this date and not 0.
    picker->pick(86400 * 365);
    EXPECT_TRUE(Inspector::tapText("确定"));
    EXPECT_EQ(chosen, 86400 * 365);
}

TEST_F(OverlayTest, ProgressOverlayBlocksTouchesAndReportsWhenHidden) {
    struct Watcher : ProgressHUDDelegate {
        int hidden = 0;
        void hudWasHidden(ProgressHUD&) override { ++hidden; }
    };
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    auto button = Button::create(ButtonType::Custom, {0, 100, 375, 44});
    button->setTitle("登录");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    auto hud = ProgressHUD::showHUDAddedTo(screen->view(), true);
    hud->setLabelText("加载中");
    auto watcher = std::make_shared<Watcher>();
    hud->setDelegate(watcher);
    hud->setRemoveFromSuperViewOnHide(true);
    EXPECT_NE(Inspector::screenText().find("hud: 加载中"), std::string::npos);
    EXPECT_TRUE(Inspector::tapText("登录")); // the overlay takes it
    EXPECT_EQ(taps, 0);
    hud->hide(true);
    // The animated hide takes 0.3 s. At 0.29 s the delegate must not have been told yet, and 0.01
    // s later it must have been.
    rig.env.advance(0.29);
    EXPECT_EQ(watcher->hidden, 0);
    rig.env.advance(0.01);
    EXPECT_EQ(watcher->hidden, 1);
    EXPECT_EQ(hud->superview(), nullptr);
    // Hiding an overlay that is already hidden must not tell the delegate a second time, even
    // after its fade time has passed.
    hud->hide(true);
    rig.env.advance(1);
    EXPECT_EQ(watcher->hidden, 1);
    EXPECT_TRUE(Inspector::tapText("登录"));
    EXPECT_EQ(taps, 1);
}

TEST_F(OverlayTest, ProgressOverlayIsSeenOnAWhitePage) {
    screen->view()->setBackgroundColor(Color::white());
    auto hud = ProgressHUD::showHUDAddedTo(screen->view(), true);
    hud->setLabelText("加载中");
    // The overlay was shown with animation, so the clock runs through the fade before its pixels
    // are counted.
    rig.env.advance(ProgressHUD::fadeDuration);
    // Its box, spinner and text change what the page shows; a white text on the page itself would not.
    EXPECT_GT(Inspector::drawnPixels(*hud), 1000);
}

TEST_F(OverlayTest, DelayedHideOfAReleasedOverlayCallsNobody) {
    // Declared outside the block, so a wrong late call would still have a living counter to raise.
    int completions = 0;
    {
        auto hud = ProgressHUD::create();
        hud->setCompletion([&] { ++completions; });
        hud->show(false);
        // The hide is due after 1 s, but the test's only reference to the overlay ends with this
        // block. The pending hide must therefore neither keep it alive nor run its completion.
        hud->hide(true, 1.0);
    }
    // 3 s is well past the 1 s delay and the fade after it.
    rig.env.advance(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(OverlayTest, SpinnerRotatesWithItsTitleUntilDismissed) {
    auto spinner = LoadingSpinner::create("正在加载...");
    spinner->showInView(screen->view());
    EXPECT_TRUE(spinner->isSpinning());
    // The middle of the 375 by 667 screen: 375 / 2 and 667 / 2.
    EXPECT_EQ(spinner->center(), (Point{187.5, 333.5}));
    EXPECT_EQ(Inspector::screenText(), "spinner: 正在加载...\n");
    spinner->dismiss();
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(Inspector::screenText(), "");
}

// A message taller than the window scrolls inside the alert, whose box fits the window (above the
// keyboard when it asks for text): its buttons stay in view and take the tap.
TEST_F(OverlayTest, AMessageTallerThanTheWindowLeavesTheButtonsInView) {
    // Grows to 60 lines, the first from here and 59 from the loop, each after a line break.
    std::string message = "第1行";
    for (int line = 2; line <= 60; ++line)
        message += "\n第" + std::to_string(line) + "行";
    for (bool asksForText : {false, true}) {
        SCOPED_TRACE(asksForText ? "prompt" : "alert");
        auto alert = Alert::create("", message);
        int confirms = 0;
        alert->addButton("取消", AlertActionStyle::Cancel);
        if (asksForText) alert->addTextField("西直门");
        alert->addButton("确定", AlertActionStyle::Default, [&] { ++confirms; });
        alert->show();
        auto window = Window::keyWindow();
        for (const char* title : {"取消", "确定"}) {
            auto button = Inspector::findText(title);
            ASSERT_TRUE(button);
            // The button's own bounds are converted to window coordinates, so the limits below
            // hold wherever the alert nests the button.
            Rect frame = button->convertRect_toView(button->bounds(), window.get());
            EXPECT_GE(frame.y(), 0) << title;
            EXPECT_LE(frame.maxY(), window->bounds().height() - (asksForText ? Keyboard::height : 0))
                << title;
        }
        // The tap also dismisses the alert, so the second pass finds the buttons of its own alert
        // by the same titles.
        EXPECT_TRUE(Inspector::tapText("确定"));
        EXPECT_EQ(confirms, 1);
        EXPECT_FALSE(alert->isShown());
    }
}

} // namespace
} // namespace platform::test
