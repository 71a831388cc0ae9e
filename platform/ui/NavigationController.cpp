/*
 * Manages a stack of view controllers and shows the last one under a navigation bar. Push, pop and
 * set operations change m_stack first and then hand the former top to transition, which compares
 * it with the new top, swaps the views, updates the bar and sends delegate and appearance
 * callbacks in a fixed order. Before the root view is loaded only the stack and parent links
 * change; viewDidLoad later shows whichever controller is then on top. layoutContent places the
 * bar and the attached views.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double statusBarHeight = 20;
} // namespace

// The navigation controller's root view: lays out the bar and the top controller's view.
class NavigationContainerView : public View {
public:
    explicit NavigationContainerView(Rect frame) : View(frame) {}
    // Weak, because the controller owns this view and a strong link back would keep both alive.
    std::weak_ptr<NavigationController> owner;
    void layoutSubviews() override {
        if (auto nav = owner.lock()) nav->layoutContent();
    }
    std::string className() const override { return "NavigationContainerView"; }
};

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::shared_ptr<NavigationController>(new NavigationController());
    if (root) {
        nav->m_stack.push_back(root);
        nav->addChildViewController(root);
    }
    return nav;
}

void NavigationController::loadView() {
    auto container =
        std::shared_ptr<NavigationContainerView>(new NavigationContainerView(Screen::main().bounds()));
    container->owner = self<NavigationController>();
    container->setBackgroundColor(Color::white());
    setView(container);
}

void NavigationController::viewDidLoad() {
    auto bar = navigationBar();
    view()->addSubview(bar);
    std::weak_ptr<NavigationController> weak = self<NavigationController>();
    bar->setOnBack([weak] {
        if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
    });
    m_swipeBack = PanGestureRecognizer::create(
        weak,
        [weak](GestureRecognizer& g) {
            auto nav = weak.lock();
            // Acts once, when the pan ends; with just the root on the stack it does nothing.
            if (nav && g.state() == GestureState::Ended && nav->m_stack.size() > 1)
                nav->popViewControllerAnimated(true);
        },
        ScreenEdge::Left);
    view()->addGestureRecognizer(m_swipeBack);
    if (auto top = topViewController()) view()->insertSubview_belowSubview(top->view(), bar);
    updateBar();
    layoutContent();
}

// Creates the bar on first use, so it can be styled before the view is loaded and viewDidLoad then
// adds that same bar.
std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!m_bar) m_bar = NavigationBar::create();
    return m_bar;
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

std::shared_ptr<TabBarItem> NavigationController::tabBarItem() {
    // Without an item of its own, the controller uses the root's, so pushing a screen does not
    // change the tab's item.
    if (!m_tabBarItem && !m_stack.empty()) return m_stack.front()->tabBarItem();
    return ViewController::tabBarItem();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    if (auto top = topViewController()) return {top};
    return {};
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : StatusBarStyle::Default;
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) return;
    // Comes before the stack changes, because a transition's completion compares its old top with
    // the current one.
    finishPendingTransition();
    auto oldTop = topViewController();
    m_stack.push_back(controller);
    addChildViewController(controller);
    transition(oldTop, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    if (m_stack.size() <= 1) return nullptr;
    finishPendingTransition();
    auto oldTop = m_stack.back();
    m_stack.pop_back();
    transition(oldTop, animated);
    return oldTop;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_stack.empty()) return {};
    return popToViewController(m_stack.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(m_stack.begin(), m_stack.end(), controller);
    // An unknown controller and one already on top both leave the stack alone and give an empty
    // result.
    if (it == m_stack.end() || it + 1 == m_stack.end()) return {};
    finishPendingTransition();
    // With A, B, C, D and B as the target, C and D are returned in stack order; C is unlinked
    // below and D by transition.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    auto oldTop = m_stack.back();
    m_stack.erase(it + 1, m_stack.end());
    // The controllers between leave without appearance callbacks; the old top leaves in transition().
    for (auto& c : popped)
        if (c != oldTop) c->removeFromParentViewController();
    transition(oldTop, animated);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    finishPendingTransition();
    // The old top is left out of the loop even when it is dropped, since its view and callbacks
    // are still handled by transition.
    auto oldTop = topViewController();
    for (auto& c : m_stack)
        if (c != oldTop && std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            c->removeFromParentViewController();
    m_stack = std::move(controllers);
    for (auto& c : m_stack)
        addChildViewController(c);
    transition(oldTop, animated);
}

void NavigationController::transition(const std::shared_ptr<ViewController>& oldTop, bool animated) {
    auto newTop = topViewController();
    // True after a push, where the old top is just covered and keeps its parent; false after a
    // pop, where it has to be unlinked.
    bool stillOnStack = oldTop && std::find(m_stack.begin(), m_stack.end(), oldTop) != m_stack.end();
    if (oldTop == newTop) return;
    if (!isViewLoaded()) {
        if (oldTop && !stillOnStack) oldTop->removeFromParentViewController();
        return;
    }
    // Keeps this controller alive until the function returns, even if a callback below releases
    // the last other reference.
    auto protector = self<NavigationController>();
    // Read once and captured, so begin and end appearance calls stay paired even if the state
    // changes in between.
    bool visible =
        appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
    if (newTop) {
        newTop->view();
        // A pop uncovers the screen below: the leaving screen stays in front until it has gone.
        const bool popping = oldTop && !stillOnStack && oldTop->isViewLoaded() &&
                             oldTop->view()->superview() == view() && newTop->view()->superview() != view();
        // From A, B a pop puts A under B, which is itself under the bar; a push of B puts it over
        // A, directly under the bar.
        if (popping)
            view()->insertSubview_belowSubview(newTop->view(), oldTop->view());
        else
            view()->insertSubview_belowSubview(newTop->view(), navigationBar());
    }
    updateBar();
    layoutContent();
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
    if (auto d = delegate(); d && newTop)
        d->navigationController_willShowViewController_animated(*this, *newTop, animated);
    if (visible) {
        if (oldTop) oldTop->beginAppearanceTransition(false, animated);
        if (newTop) newTop->beginAppearanceTransition(true, animated);
    }
    NavigationController* raw = this;
    runTransition(animated, [raw, oldTop, newTop, stillOnStack, visible, animated] {
        // If the old top has become the top again by now, its view is in use and must stay.
        if (oldTop && oldTop->isViewLoaded() && oldTop != raw->topViewController())
            oldTop->view()->removeFromSuperview();
        if (visible) {
            if (oldTop) oldTop->endAppearanceTransition();
            if (newTop) newTop->endAppearanceTransition();
        }
        // Unlinked after its end-of-disappearance call, so it still has its parent during that
        // call.
        if (oldTop && !stillOnStack) oldTop->removeFromParentViewController();
        if (auto d = raw->delegate(); d && newTop)
            d->navigationController_didShowViewController_animated(*raw, *newTop, animated);
    });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == m_barHidden) return;
    m_barHidden = hidden;
    // The flag is kept; viewDidLoad applies it through layoutContent.
    if (!isViewLoaded()) return;
    if (animated)
        View::animate({.duration = 0.2}, [this] { layoutContent(); });
    else
        layoutContent();
}

void NavigationController::updateBar() {
    auto bar = navigationBar();
    std::shared_ptr<NavigationItem> top, previous;
    if (!m_stack.empty()) top = m_stack.back()->navigationItem();
    if (m_stack.size() > 1) previous = m_stack[m_stack.size() - 2]->navigationItem();
    bar->setItems(top, previous);
}

void NavigationController::layoutContent() {
    if (!isViewLoaded()) return;
    Rect b = view()->bounds();
    auto bar = navigationBar();
    // 20 + 44 = 64. Shown, the bar starts at 20 and content at 64, so a 667-point view leaves 603;
    // hidden, the bar moves to -64 and content gets the full height.
    double barBottom = statusBarHeight + NavigationBar::height;
    bar->setFrame({0, m_barHidden ? -barBottom : statusBarHeight, b.width(), NavigationBar::height});
    bar->setHidden(m_barHidden);
    double top = m_barHidden ? 0 : barBottom;
    // A popped controller is no longer in m_stack, so its leaving view keeps its frame.
    for (auto& c : m_stack)
        if (c->isViewLoaded() && c->view()->superview() == view()) {
            c->view()->setFrame({0, top, b.width(), b.height() - top});
            c->view()->layoutIfNeeded();
        }
    bar->layoutIfNeeded();
}

} // namespace platform
