/*
 * Checks how controls, bar items, gesture recognizers and alert buttons call their actions, and
 * that those calls stop when the receiver is gone. An action is registered together with a target
 * that is held only weakly; a tap runs the matching actions in the order they were added and skips
 * those whose target has died. One test lets an action release the button and its owner while it
 * is running. The rest check which title and colour a button picks for its state.
 */
#include "UiRig.h"
#include "tests/support/CaseName.h"

#include "platform/ui/Alert.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class ControlTest : public testing::Test {
protected:
    UiRig rig;
};

TEST_F(ControlTest, TapRunsTouchUpInsideActionsInOrder) {
    auto button = Button::create();
    std::vector<std::string> log;
    auto target = std::make_shared<int>(0);
    button->addTarget(target, ControlEvent::TouchDown, [&](Control&) { log.push_back("down"); });
    button->addTarget(target, ControlEvent::TouchUpInside, [&](Control&) { log.push_back("up1"); });
    // An empty target ties the action to no object's lifetime, so it still runs. It is registered
    // for two events, but a tap raises only one of them and it runs once.
    button->addTarget({}, ControlEvent::TouchUpInside | ControlEvent::ValueChanged,
                      [&](Control&) { log.push_back("up2"); });
    button->handleTap({});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up1", "up2"}));
}

TEST_F(ControlTest, DeadTargetsAndDisabledControlsDoNothing) {
    auto button = Button::create();
    int calls = 0;
    auto target = std::make_shared<int>(0);
    button->addTarget(target, ControlEvent::TouchUpInside, [&](Control&) { ++calls; });
    target.reset();
    button->handleTap({});
    EXPECT_EQ(calls, 0);
    auto alive = std::make_shared<int>(0);
    button->addTarget(alive, ControlEvent::TouchUpInside, [&](Control&) { ++calls; });
    button->setEnabled(false);
    // A disabled button still reports the tap as handled, so that it does not pass to whatever
    // lies behind, but runs no action.
    EXPECT_TRUE(button->handleTap({})); // swallowed
    EXPECT_EQ(calls, 0);
    button->setEnabled(true);
    // Removal goes by target and needs no event or action. The button is enabled again first, so
    // only the removal can explain the missing call.
    button->removeTarget(alive);
    button->handleTap({});
    EXPECT_EQ(calls, 0);
}

// The methods differ in their parameters on purpose: an action may take nothing, or the item or
// recognizer that sent it.
struct TapCounter {
    int taps = 0;
    int items = 0;
    int gestures = 0;
    int confirms = 0;
    void tapped() { ++taps; }
    void itemTapped(BarButtonItem&) { ++items; }
    // Only the end of a gesture counts. The comparison adds 0 or 1, so a pan that begins and ends
    // gives one, however many states it reports.
    void gesture(GestureRecognizer& recognizer) { gestures += recognizer.state() == GestureState::Ended; }
    void confirmed() { ++confirms; }
};

TEST_F(ControlTest, ReceiverBoundActionsStopWithTheirReceiver) {
    auto button = Button::create();
    auto receiver = std::make_shared<TapCounter>();
    button->addTarget(receiver, ControlEvent::TouchUpInside, &TapCounter::tapped);
    auto item = BarButtonItem::create("编辑", receiver, &TapCounter::itemTapped);
    button->handleTap({});
    item->perform();
    EXPECT_EQ(receiver->taps, 1);
    EXPECT_EQ(receiver->items, 1);
    // Watches the receiver from outside: if the button or the item owned it, it would survive the
    // reset and the last check would fail.
    std::weak_ptr<TapCounter> weak = receiver;
    receiver.reset();
    button->handleTap({}); // no receiver, no call (ASan would report one)
    item->perform();
    EXPECT_TRUE(weak.expired());
}

TEST_F(ControlTest, ReceiverBoundGesturesAndAlertButtonsStopWithTheirReceiver) {
    rig.show(ViewController::create());
    auto view = View::create({0, 0, 100, 100});
    rig.window->addSubview(view);
    auto receiver = std::make_shared<TapCounter>();
    auto tap = TapGestureRecognizer::create(receiver, &TapCounter::tapped);
    auto pan = PanGestureRecognizer::create(receiver, &TapCounter::gesture);
    view->addGestureRecognizer(tap);
    view->addGestureRecognizer(pan);
    // Makes a new alert on each call with the receiver as it is then, because the capture is by
    // reference. The second alert is therefore built before the receiver is released.
    auto alert = [&] {
        auto a = Alert::create("提示", "确定吗？");
        a->addButton("确定", AlertActionStyle::Default, receiver, &TapCounter::confirmed);
        a->show();
        return a;
    };
    EXPECT_TRUE(tap->recognize({10, 10}));
    pan->begin({10, 10});
    pan->end({50, 10});
    alert()->dismissWithButtonIndex(0);
    EXPECT_EQ(receiver->taps, 1);
    EXPECT_EQ(receiver->gestures, 1);
    EXPECT_EQ(receiver->confirms, 1);

    auto pending = alert();
    std::weak_ptr<TapCounter> weak = receiver;
    receiver.reset();
    tap->recognize({10, 10}); // no receiver, no call (ASan would report one)
    pan->begin({10, 10});
    pan->end({50, 10});
    pending->dismissWithButtonIndex(0);
    EXPECT_TRUE(weak.expired());
    // The alert still closes although its button's action had no one left to call.
    EXPECT_FALSE(pending->isShown());
}

TEST_F(ControlTest, AnActionMayReleaseTheButtonAndItsOwner) {
    // The screen owns the root and the button, and the root holds the button too as a subview. The
    // action has to undo all of these before the button can go.
    struct Screen : std::enable_shared_from_this<Screen> {
        std::shared_ptr<View> root = View::create({0, 0, 100, 100});
        std::shared_ptr<Button> button = Button::create(ButtonType::Custom, {0, 0, 100, 100});
        bool ran = false;
    };
    auto screen = std::make_shared<Screen>();
    screen->root->addSubview(screen->button);
    std::weak_ptr<Screen> weak = screen;
    // The outer pointer is captured by reference so that the action itself can drop it, and the
    // weak one by copy. A strong copy would form a cycle through the button, and the screen would
    // never be released.
    screen->button->addTarget(weak, ControlEvent::TouchUpInside, [&screen, weak](Control& sender) {
        screen.reset(); // the last outside reference goes
        auto self = weak.lock();
        ASSERT_TRUE(self); // kept alive for the action
        self->button->removeFromSuperview();
        self->button.reset();
        self->ran = true;
        sender.setTag(5); // still valid
    });
    auto button = weak.lock()->button;
    std::weak_ptr<Button> weakButton = button;
    // Without this the test's own pointer would keep the button alive and the expiry check at the
    // end would fail.
    button.reset();
    // The temporary from lock holds the button until this statement ends; nothing in the test
    // holds it afterwards.
    weakButton.lock()->handleTap({});
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakButton.expired());
}

struct TitleCase {
    const char* name;
    bool enabled, selected, highlighted;
    const char* expected;
};

// Each case runs as a test of its own with a fresh rig.
class ButtonTitleCases : public testing::TestWithParam<TitleCase> {
protected:
    UiRig rig;
};

TEST_P(ButtonTitleCases, FallsBackToNormal) {
    const auto& c = GetParam();
    auto button = Button::create();
    // There is deliberately no title for the highlighted state: highlighted alone falls back to
    // "normal", and together with selected it gives "selected". When disabled and selected both
    // apply, "disabled" wins.
    button->setTitle("normal");
    button->setTitle("selected", ControlState::Selected);
    button->setTitle("disabled", ControlState::Disabled);
    button->setEnabled(c.enabled);
    button->setSelected(c.selected);
    button->setHighlighted(c.highlighted);
    EXPECT_EQ(button->currentTitle(), c.expected) << c.name;
}

// Test names allow no spaces, so the case names go through caseName first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTitleCases,
    ::testing::Values(TitleCase{"normal", true, false, false, "normal"},
                      TitleCase{"highlighted has none", true, false, true, "normal"},
                      TitleCase{"selected", true, true, false, "selected"},
                      TitleCase{"selected and highlighted", true, true, true, "selected"},
                      TitleCase{"disabled", false, false, false, "disabled"},
                      TitleCase{"disabled and selected", false, true, false, "disabled"}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(ControlTest, ButtonColoursDependOnType) {
    auto custom = Button::create(ButtonType::Custom);
    auto system = Button::create(ButtonType::System);
    // A button without a colour of its own takes its type's default; a colour set for the disabled
    // state replaces that only once the button is disabled.
    EXPECT_EQ(custom->currentTitleColor(), Color::white());
    EXPECT_EQ(system->currentTitleColor(), Color::rgb(0, 122, 255));
    custom->setTitleColor(Color::white(0.8), ControlState::Disabled);
    custom->setEnabled(false);
    EXPECT_EQ(custom->currentTitleColor(), Color::white(0.8));
}

} // namespace
} // namespace platform::test
