#include "UiTest.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::test {
namespace {

using InspectorTest = UiTest;

TEST_F(InspectorTest, PrintsTheVisibleScreen) {
    auto screen = ViewController::create();
    screen->setTitle("设置");
    int edits = 0;
    auto owner = std::make_shared<int>(0);
    screen->navigationItem()->setRightBarButtonItem(
        BarButtonItem::create("编辑", owner, [&](BarButtonItem&) { ++edits; }));
    auto nav = NavigationController::create(screen);
    show(nav);
    auto label = Label::create({16, 20, 200, 20}, "昵称");
    auto hiddenLabel = Label::create({16, 50, 200, 20}, "看不见");
    hiddenLabel->setHidden(true);
    auto offscreen = Label::create({16, 900, 200, 20}, "屏幕外");
    auto button = Button::create(ButtonType::Custom, {16, 80, 200, 40});
    button->setTitle("退出登录");
    button->setEnabled(false);
    for (auto v : std::initializer_list<std::shared_ptr<View>>{label, hiddenLabel, offscreen, button})
        screen->view()->addSubview(v);
    EXPECT_EQ(Inspector::screenText(), "nav: \"设置\" [编辑]\n"
                                       "\"昵称\"\n"
                                       "[退出登录] (disabled)\n");
    EXPECT_TRUE(Inspector::tapText("编辑"));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Inspector::findText("看不见"), nullptr);
    EXPECT_EQ(Inspector::findText("屏幕外"), nullptr);
    EXPECT_EQ(Inspector::findText("退出登录"), button);
}

TEST_F(InspectorTest, ACoveringViewTakesTheTap) {
    auto screen = ViewController::create();
    show(screen);
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    auto button = Button::create(ButtonType::Custom, {0, 100, 375, 44});
    button->setTitle("登录");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    auto cover = View::create(window->bounds());
    window->addSubview(cover);
    EXPECT_FALSE(Inspector::tapText("登录")); // the cover takes it and does nothing with it
    EXPECT_EQ(taps, 0);
    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(Inspector::tapText("登录"));
    EXPECT_EQ(taps, 1);
}

TEST_F(InspectorTest, TapRecognisersFireBeforeTheSuperviewsTap) {
    auto screen = ViewController::create();
    show(screen);
    auto banner = View::create({0, 0, 375, 50});
    banner->setAccessibilityIdentifier("banner");
    int taps = 0;
    auto tap = TapGestureRecognizer::create(banner, [&](GestureRecognizer& g) {
        ++taps;
        EXPECT_EQ(g.state(), GestureState::Ended);
        EXPECT_EQ(g.locationInView(g.view().get()), (Point{187.5, 25}));
    });
    banner->addGestureRecognizer(tap);
    screen->view()->addSubview(banner);
    EXPECT_TRUE(Inspector::tap(Inspector::findId("banner")));
    EXPECT_EQ(taps, 1);
    tap->setEnabled(false);
    EXPECT_FALSE(Inspector::tap(banner));
    EXPECT_EQ(taps, 1);
}

TEST_F(InspectorTest, HiddenOrNonInteractiveViewsReachNothing) {
    auto screen = ViewController::create();
    show(screen);
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    auto button = Button::create(ButtonType::Custom, {0, 100, 100, 44});
    button->setTitle("确定");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    button->setHidden(true);
    EXPECT_FALSE(Inspector::tapText("确定"));
    button->setHidden(false);
    button->setUserInteractionEnabled(false);
    EXPECT_FALSE(Inspector::tap(button));
    EXPECT_FALSE(Inspector::tapAt({50, 122}));
    EXPECT_EQ(taps, 0);
}

} // namespace
} // namespace platform::test
