/*
 * Drives view controllers through navigation stacks, tab bars, modal presentation and storyboard
 * segues, and checks which lifecycle calls they get and in what order. Controllers made by the
 * fixture append entries such as "A.willAppear" to one shared log, so the order of calls across
 * several controllers is the order of its strings. A typical test shows a container through the
 * rig, clears the log to drop the set-up entries, acts once and compares the whole log. Animated
 * transitions run on the rig's clock, which the tests advance by hand, so a transition can be
 * examined halfway through.
 */
#include "UiRig.h"

#include "platform/foundation/HeapTrim.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

using Log = std::vector<std::string>;

class ControllerTest : public testing::Test {
protected:
    UiRig rig;
    Log log;
    // Hands out the address of the fixture's log, so tests clear that vector in place between
    // steps and the controllers go on writing to it.
    std::shared_ptr<LoggingController> make(const std::string& name) {
        return LoggingController::create(name, &log);
    }
};

TEST_F(ControllerTest, RootOfAShownWindowLoadsAndAppears) {
    auto a = make("A");
    rig.show(a);
    EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear"}));
    EXPECT_TRUE(a->isVisible());
}

TEST_F(ControllerTest, ReplacingTheRootSwapsViewsAndKeepsOverlays) {
    auto a = make("A"), b = make("B");
    rig.show(a);
    // The banner hangs on the window itself, not on the root controller's view, so replacing the
    // root must leave it alone.
    auto banner = View::create({0, -50, 375, 50});
    rig.window->addSubview(banner);
    log.clear();
    rig.window->setRootViewController(b);
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    // Later subviews lie in front of earlier ones, so the new root's view has to enter at the
    // front of the list. Appended at the end, it would cover the banner.
    EXPECT_EQ(rig.window->subviews().front(), b->view());
    EXPECT_EQ(rig.window->subviews().back(), banner);
    EXPECT_EQ(a->view()->superview(), nullptr);
}

TEST_F(ControllerTest, PushAndPopAnimatedFollowThePhoneOrder) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    log.clear();
    nav->pushViewController(b, true);
    // Loading and both "will" calls happen inside the push itself; the "did" calls wait for the
    // end of the animation.
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear"}));
    // The transition lasts 0.35 s. At 0.349 the log still holds its three entries, and the last
    // millisecond adds the two "did" calls.
    rig.env.advance(0.349);
    EXPECT_EQ(log.size(), 3u);
    rig.env.advance(0.001);
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    // The covered controller stays on the stack, but its view leaves the hierarchy once the push
    // is over.
    EXPECT_EQ(a->view()->superview(), nullptr);
    log.clear();
    EXPECT_EQ(nav->popViewControllerAnimated(false), b);
    // A's view is still loaded from before, so there is no second "A.load" on the way back.
    EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr); // the root stays
}

TEST_F(ControllerTest, PushDuringAnAnimatedPushFinishesTheFirstOne) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    nav->pushViewController(b, true);
    log.clear();
    nav->pushViewController(c, true);
    // The running push is completed before the new one starts: A and B get their "did" calls ahead
    // of "C.load". Without that, B would be told to disappear before it was told it had appeared.
    EXPECT_EQ(log, (Log{"A.didDisappear", "B.didAppear", "C.load", "B.willDisappear", "C.willAppear"}));
    rig.env.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_TRUE(c->isVisible());
}

// A second tap on what pushed a screen lands where the first did: while the push runs, the new
// screen takes no tap (the passenger has not seen it yet); once it has come, it does.
TEST_F(ControllerTest, AScreenTakesNoTapWhileItsPushRuns) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    int taps = 0;
    auto button = Button::create(ButtonType::Custom, {0, 100, 375, 60});
    button->setTitle("下一步", ControlState::Normal);
    button->addTarget(b, ControlEvent::TouchUpInside, [&taps](Control&) { ++taps; });
    // Asking for the view here loads it before the push, so the button is in place when the
    // transition starts.
    b->view()->addSubview(button);
    nav->pushViewController(b, true);
    // Taken once and used for both taps, so the two differ only in the time that has passed.
    const Point point = Inspector::tapPoint(*button);
    Inspector::tapAt(point);
    EXPECT_EQ(taps, 0);
    rig.env.advance(0.35); // the push's animation
    EXPECT_TRUE(Inspector::tapAt(point));
    EXPECT_EQ(taps, 1);
}

TEST_F(ControllerTest, PopToRootSkipsTheMiddleControllers) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log.clear();
    auto popped = nav->popToRootViewControllerAnimated(false);
    // The popped controllers come back in stack order, the lowest first.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{b, c}));
    // B was already covered by C, so it gets no calls; only the screen that leaves and the one
    // that comes back do.
    EXPECT_EQ(log, (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
}

TEST_F(ControllerTest, ShownScreensThatGoTrimTheHeapOnceInALaterTurn) {
    auto a = make("A");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    nav->pushViewController(make("B"), false);
    nav->pushViewController(make("C"), false);
    // Lets work left over from showing and pushing run out first, so that the count read next is a
    // steady baseline.
    ASSERT_TRUE(rig.env.runUntilIdle());
    const uint64_t trims = HeapTrim::trimsForTesting();

    // A weak pointer, since a strong one would keep B alive and the expiry check below could not
    // hold.
    std::weak_ptr<ViewController> b = nav->viewControllers()[1];
    nav->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(b.expired()) << "nothing else held the popped screens";
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims) << "not in the turn that freed them";
    ASSERT_TRUE(rig.env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1) << "one trim for both screens";

    // A controller whose view was never loaded (made, never shown) asks for none.
    make("D").reset();
    ASSERT_TRUE(rig.env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1);
}

TEST_F(ControllerTest, TabSwitchMovesAppearanceBetweenTabs) {
    auto a = make("A"), b = make("B");
    auto tabs = TabBarController::create();
    tabs->setViewControllers({NavigationController::create(a), NavigationController::create(b)});
    rig.show(tabs);
    // Only the selected tab's screen is loaded; B has no entry until its tab is first chosen.
    EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear"}));
    log.clear();
    tabs->setSelectedIndex(1);
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    // With two tabs the valid indexes are 0 and 1, so 7 leaves the selection at 1.
    tabs->setSelectedIndex(7); // ignored
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(ControllerTest, TappingATabAsksTheDelegate) {
    // Counts the questions and the notices apart, so a refused tap shows up as asked but not told.
    struct Refuser : TabBarControllerDelegate {
        int asked = 0, told = 0;
        bool allow = false;
        bool tabBarController_shouldSelectViewController(TabBarController&, ViewController&) override {
            ++asked;
            return allow;
        }
        void tabBarController_didSelectViewController(TabBarController&, ViewController&) override { ++told; }
    };
    auto tabs = TabBarController::create();
    auto first = make("A"), second = make("B");
    first->tabBarItem()->setTitle("上网");
    second->tabBarItem()->setTitle("资讯");
    tabs->setViewControllers({first, second});
    auto d = std::make_shared<Refuser>();
    tabs->setDelegate(d);
    rig.show(tabs);
    // The tap itself succeeds because it reaches the tab's item; the refusal shows only in the
    // unchanged index.
    EXPECT_TRUE(Inspector::tapText("资讯"));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    d->allow = true;
    EXPECT_TRUE(Inspector::tapText("资讯"));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // Both taps ask, and only the allowed one is followed by a notice: two questions, one notice.
    EXPECT_EQ(d->asked, 2);
    EXPECT_EQ(d->told, 1);
}

TEST_F(ControllerTest, PresentAndDismissCoverThePresenter) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    log.clear();
    bool presented = false;
    a->presentViewController(b, true, [&] { presented = true; });
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear"}));
    // The completion block runs when the 0.35 s animation has ended, not when the call returns.
    rig.env.advance(0.35);
    EXPECT_TRUE(presented);
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    // A asked for the presentation, but the link is kept on the navigation controller around it,
    // and B names that container as its presenter.
    EXPECT_EQ(nav->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), nav);
    EXPECT_EQ(Application::shared().frontViewController(), b);
    log.clear();
    // B dismisses itself; the call reaches its presenter, which comes back into view with A on
    // top.
    b->dismissViewController(false);
    EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_FALSE(nav->view()->isHidden());
}

TEST_F(ControllerTest, AControllerOutsideAWindowDoesNotAppear) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    nav->pushViewController(b, false);
    // Pushing outside a window does not even load a view. Once the stack is shown, only its top
    // controller loads and appears, so A has no entries at all.
    EXPECT_TRUE(log.empty());
    rig.show(nav);
    EXPECT_EQ(log, (Log{"B.load", "B.willAppear", "B.didAppear"}));
}

TEST_F(ControllerTest, BackButtonAndSwipeBackPop) {
    auto a = make("首页"), b = make("详情");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    nav->pushViewController(b, false);
    // The back button reads "< " followed by the title of the screen underneath.
    EXPECT_TRUE(Inspector::tapText("< 首页"));
    rig.env.advance(1);
    EXPECT_EQ(nav->topViewController(), a);
    // A popped controller can be pushed again, so the same B serves for both ways back.
    nav->pushViewController(b, false);
    EXPECT_TRUE(Inspector::swipeBack());
    rig.env.advance(1);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_FALSE(Inspector::swipeBack()); // never the root
}

TEST_F(ControllerTest, SwipeBackDisabledOrRefusedDoesNotPop) {
    struct Refuse : GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
    };
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    nav->pushViewController(b, false);
    // Tries the two ways of blocking the gesture one at a time: first a disabled recogniser, then
    // an enabled one whose delegate says no.
    nav->interactivePopGestureRecognizer()->setEnabled(false);
    EXPECT_FALSE(Inspector::swipeBack());
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    auto refuse = std::make_shared<Refuse>();
    nav->interactivePopGestureRecognizer()->setDelegate(refuse);
    EXPECT_FALSE(Inspector::swipeBack());
    rig.env.advance(1);
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(ControllerTest, HiddenNavigationBarGivesTheContentTheWholeView) {
    auto a = make("A");
    auto nav = NavigationController::create(a);
    rig.show(nav);
    // With the bar shown the content starts 64 points down; with it hidden the content takes the
    // full 375 by 667.
    EXPECT_EQ(a->view()->frame().y(), 64);
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 375, 667));
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

TEST_F(ControllerTest, BottomBarHidesForPushedControllersThatAskForIt) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    auto tabs = TabBarController::create();
    tabs->setViewControllers({nav});
    rig.show(tabs);
    // The wish belongs to the pushed controller, so the bar returns as soon as a screen without it
    // is on top again.
    b->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(b, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(ControllerTest, AStoryboardCanMakeEveryPushedSceneHideTheBottomBar) {
    auto board = Storyboard::named("Main");
    board->registerScene("screen", [this] { return make("screen"); });
    // Set before either scene is made, so the root carries the setting too; the bar still shows
    // because the root was not pushed over anything.
    board->setScenesHideBottomBarWhenPushed(true);
    auto nav = NavigationController::create(board->instantiateViewControllerWithIdentifier("screen"));
    auto tabs = TabBarController::create();
    tabs->setViewControllers({nav});
    rig.show(tabs);
    EXPECT_FALSE(tabs->tabBar()->isHidden()); // a tab's root keeps the bar
    nav->pushViewController(board->instantiateViewControllerWithIdentifier("screen"), false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
}

// A segue source that can veto through allow and records what it was asked to prepare. It holds on
// to the destination so that a test can compare it with the controller that ends up on the stack.
class SegueSource : public ViewController {
public:
    static std::shared_ptr<SegueSource> create() { return std::shared_ptr<SegueSource>(new SegueSource()); }
    bool allow = true;
    std::vector<std::string> prepared;
    std::shared_ptr<ViewController> destination;

protected:
    bool shouldPerformSegueWithIdentifier_sender(const std::string&, const std::any&) override {
        return allow;
    }
    void prepareForSegue_sender(StoryboardSegue& segue, const std::any&) override {
        prepared.push_back(segue.identifier());
        destination = segue.destinationViewController();
        destination->setTitle("选择省份");
    }
};

TEST_F(ControllerTest, StoryboardMakesScenesAndPerformsSegues) {
    auto board = Storyboard::named("Main");
    board->registerScene("area", [] { return SegueSource::create(); });
    board->registerScene("select", [] { return ViewController::create(); });
    // Ties the segue "province" to the scene "select", reached by a push.
    board->registerSegue("province", "select", SegueKind::Push);
    auto source = board->instantiate<SegueSource>("area");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->sceneIdentifier(), "area");
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier("nope"), nullptr);
    auto nav = NavigationController::create(source);
    rig.show(nav);

    source->allow = false;
    EXPECT_FALSE(source->performSegueWithIdentifier_sender("province"));
    // A refused segue stops before the prepare step, so nothing has been recorded.
    EXPECT_TRUE(source->prepared.empty());
    source->allow = true;
    EXPECT_TRUE(source->performSegueWithIdentifier_sender("province"));
    EXPECT_EQ(source->prepared, (std::vector<std::string>{"province"}));
    // The object handed to the prepare step is the very one pushed, so what is set on it there
    // reaches the screen.
    EXPECT_EQ(nav->topViewController(), source->destination);
    EXPECT_EQ(source->destination->sceneIdentifier(), "select");
    // An unregistered identifier fails even though the source allows segues.
    EXPECT_FALSE(source->performSegueWithIdentifier_sender("unknown"));
}

TEST_F(ControllerTest, ReleasedControllerWithPendingTransitionIsNotCalled) {
    std::weak_ptr<LoggingController> weakB;
    {
        auto a = make("A");
        auto b = make("B");
        weakB = b;
        auto nav = NavigationController::create(a);
        // The stack is in no window here, so its view is loaded by hand before the animated push.
        nav->loadViewIfNeeded();
        nav->pushViewController(b, true);
    }
    log.clear();
    // Goes well past the transition's end. A pending step that still held the controllers would
    // write to the log or keep B from expiring.
    rig.env.advance(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(weakB.expired());
}

} // namespace
} // namespace platform::test
