/*
 * Loads a screen's view on first use, links controllers as children or as presented ones, and
 * moves them through appearing and disappearing. Presenting and dismissing follow the same path:
 * change the links and views, begin the appearance change on both sides, then hand the rest to
 * runTransition, which runs it at once or after a delay. A controller has at most one pending
 * transition, and starting another completes it first. Segues build their destination from the
 * storyboard and end in a push or a presentation.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::shared_ptr<ViewController> ViewController::create() {
    return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::~ViewController() {
    if (m_transitionTimer) m_transitionTimer->invalidate();
    // A screen that was shown frees its views, pictures and models with it: the allocator would
    // keep those pages for later, so they are handed back to the system (one trim in a later turn
    // for all the screens that go in this one).
    if (m_view) HeapTrim::request();
}

std::shared_ptr<View> ViewController::view() {
    // The view is built on the first call, so code that must not trigger loading checks
    // isViewLoaded or m_view first.
    if (!m_view) {
        auto protector = self<ViewController>();
        loadView();
        if (!m_view) setView(View::create(Screen::main().bounds()));
        // m_view is set by now, so viewDidLoad can call view() without starting a second load.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView() {
    auto root = View::create(Screen::main().bounds());
    root->setBackgroundColor(Color::white());
    setView(root);
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view must stop naming this controller, or its viewController() would still lead
    // here.
    if (m_view) m_view->setViewController({});
    m_view = std::move(view);
    if (m_view) m_view->setViewController(self<ViewController>());
}

void ViewController::setTitle(std::string title) {
    m_title = title;
    navigationItem()->setTitle(std::move(title));
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    // Made on first use with the title known so far; later titles reach it through setTitle.
    if (!m_navigationItem) {
        m_navigationItem = NavigationItem::create();
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!m_tabBarItem) m_tabBarItem = TabBarItem::create(m_title);
    return m_tabBarItem;
}

// ---- containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // Null, the controller itself and a child already here are ignored. A child of another parent
    // is moved. No appearance callbacks are sent from here.
    if (!child || child.get() == this || child->parentViewController().get() == this) return;
    auto keep = child;
    child->removeFromParentViewController();
    m_children.push_back(child);
    child->m_parent = self<ViewController>();
}

void ViewController::removeFromParentViewController() {
    auto parent = parentViewController();
    if (!parent) return;
    // The parent's list may hold the last reference to this controller, and m_parent is still
    // written after the erase.
    auto protector = self<ViewController>();
    auto& siblings = parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), protector), siblings.end());
    m_parent.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself, only one
    // that encloses it.
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

bool ViewController::isCovered() const {
    auto nav = std::dynamic_pointer_cast<NavigationController>(parentViewController());
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    auto it = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
    // In a stack of A, B, C, the first two are covered and C is not. Only a direct child of a
    // navigation controller can be covered.
    return it != stack.end() && it + 1 != stack.end();
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

// ---- appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto protector = self<ViewController>();
    if (appearing) {
        // A repeated begin in the same direction stops here, children included, so viewWillAppear
        // is not sent twice. The opposite direction is accepted midway: Appearing can turn into
        // Disappearing, and the end then reports only viewDidDisappear.
        if (m_appearance == AppearanceState::Appeared || m_appearance == AppearanceState::Appearing) return;
        // Loading comes first, so viewDidLoad has run before viewWillAppear.
        view();
        m_appearance = AppearanceState::Appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == AppearanceState::Disappeared || m_appearance == AppearanceState::Disappearing)
            return;
        m_appearance = AppearanceState::Disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    for (auto& child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto protector = self<ViewController>();
    if (m_appearance == AppearanceState::Appearing) {
        // The state changes before the callback, so an end called again from inside viewDidAppear
        // finds nothing to finish.
        m_appearance = AppearanceState::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == AppearanceState::Disappearing) {
        m_appearance = AppearanceState::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (auto& child : childrenForAppearance())
        child->endAppearanceTransition();
}

void ViewController::runTransition(bool animated, std::function<void()> finish) {
    // The earlier transition's finish runs in full before the new one starts, so their end
    // callbacks cannot mix.
    finishPendingTransition();
    if (!animated) {
        finish();
        return;
    }
    m_pendingTransition = std::move(finish);
    // The delayed call holds the controller weakly and does not keep it alive. If the controller
    // dies first, the destructor invalidates the timer and the finish is dropped.
    std::weak_ptr<ViewController> weak = self<ViewController>();
    m_transitionTimer = RunLoop::main().performAfter(
        transitionDuration, weak,
        [weak] {
            if (auto self = weak.lock()) self->finishPendingTransition();
        },
        RunLoopMode::Common);
}

void ViewController::finishPendingTransition() {
    if (m_transitionTimer) m_transitionTimer->invalidate();
    m_transitionTimer.reset();
    // The timer and the function are cleared before the call, because finish may run a completion
    // that starts a new transition on this controller. That one stores its own timer and function,
    // which must not be wiped or run here.
    auto finish = std::move(m_pendingTransition);
    m_pendingTransition = nullptr;
    if (finish) {
        auto protector = self<ViewController>();
        finish();
    }
}

// ---- presentation

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller || controller->presentingViewController()) return;
    std::shared_ptr<ViewController> host = self<ViewController>();
    // The presenter is the outermost container, then the topmost controller already presented from
    // it. If A sits in navigation controller N and N presents B, asking A to present C makes B the
    // host.
    while (auto parent = host->parentViewController())
        host = parent;
    while (host->m_presented)
        host = host->m_presented;
    // The loaded check avoids creating a view just to find it has no window. When presenting is
    // refused, the completion is not called.
    auto window = host->isViewLoaded() ? host->view()->window() : nullptr;
    if (!window) {
        Log::warn("ViewController: cannot present from a controller whose view is not in a window");
        return;
    }
    // Must come before the appearance change below: an older finish run later, from runTransition,
    // would end the host's new Disappearing state too early.
    host->finishPendingTransition();
    host->m_presented = controller;
    controller->m_presenting = host;
    auto presentedView = controller->view();
    presentedView->setFrame(window->bounds());
    window->addSubview(presentedView);
    // A host that is not on screen sends no appearance callbacks, to itself or to the presented
    // controller.
    bool visible = host->appearanceState() != AppearanceState::Disappeared;
    if (visible) {
        host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    // The host stores this function, so a shared pointer to itself would form a cycle. A raw
    // pointer is enough because finishPendingTransition holds the host during the call.
    ViewController* raw = host.get();
    host->runTransition(animated, [raw, controller, visible, completion = std::move(completion)] {
        // The host's view is hidden only once the transition ends, so it stays visible beneath
        // until then, and only if this controller is still the presented one.
        if (raw->m_presented == controller) raw->view()->setHidden(true);
        if (visible) {
            raw->endAppearanceTransition();
            controller->endAppearanceTransition();
        }
        if (completion) completion();
    });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    for (auto c = self<ViewController>(); c; c = c->parentViewController()) {
        // What a controller presents goes before the controller itself. If A presents B and B
        // presents C, calling this on B or C removes C, and calling it on A removes both. With
        // nothing to dismiss up the chain, the completion is not called.
        if (c->m_presented) return c->dismissPresented(animated, std::move(completion));
        if (auto presenting = c->presentingViewController())
            return presenting->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    // A presentation still under way ends first, as its finish would hide the view shown again
    // below. Its completion may itself dismiss, so m_presented is read only afterwards.
    finishPendingTransition();
    auto presented = m_presented;
    if (!presented) return;
    // Controllers presented above the dismissed one go with it, without callbacks.
    for (auto above = presented->m_presented; above; above = above->m_presented) {
        if (above->isViewLoaded()) above->view()->removeFromSuperview();
        above->m_appearance = AppearanceState::Disappeared;
    }
    presented->m_presented.reset();
    // The links go at once, while the view leaves the window only in the finish. The local
    // reference, then the one captured there, keeps the dismissed controller alive until that
    // point.
    m_presented.reset();
    presented->m_presenting.reset();
    // Shown again before the transition starts, so there is something beneath the leaving view.
    view()->setHidden(false);
    bool visible = presented->appearanceState() != AppearanceState::Disappeared;
    if (visible) {
        presented->beginAppearanceTransition(false, animated);
        beginAppearanceTransition(true, animated);
    }
    ViewController* raw = this;
    runTransition(animated, [raw, presented, visible, completion = std::move(completion)] {
        if (presented->isViewLoaded()) presented->view()->removeFromSuperview();
        if (visible) {
            presented->endAppearanceTransition();
            raw->endAppearanceTransition();
        }
        if (completion) completion();
    });
}

// ---- storyboard

void ViewController::setStoryboard(std::weak_ptr<Storyboard> storyboard, std::string sceneId) {
    m_storyboard = std::move(storyboard);
    m_sceneId = std::move(sceneId);
}

bool ViewController::performSegueWithIdentifier_sender(const std::string& identifier,
                                                       const std::any& sender) {
    auto board = storyboard();
    if (!board) {
        Log::warn("ViewController: segue \"" + identifier + "\" from a controller without a storyboard");
        return false;
    }
    auto definition = board->segue(identifier);
    if (!definition) {
        Log::warn("Storyboard: no segue \"" + identifier + "\"");
        return false;
    }
    if (!shouldPerformSegueWithIdentifier_sender(identifier, sender)) return false;
    auto destination = board->instantiateViewControllerWithIdentifier(definition->destination);
    if (!destination) return false;
    auto protector = self<ViewController>();
    StoryboardSegue segue(identifier, protector, destination);
    // Runs before the destination is pushed or presented, so the source can pass it data first.
    prepareForSegue_sender(segue, sender);
    // A navigation controller performing the segue pushes onto itself, which
    // navigationController() would not find. A push segue with no navigation controller around
    // falls back to presenting.
    auto nav = std::dynamic_pointer_cast<NavigationController>(protector);
    if (!nav) nav = navigationController();
    if (definition->kind == SegueKind::Push && nav)
        nav->pushViewController(destination, true);
    else
        presentViewController(destination, true);
    return true;
}

namespace {
// One handler serves all controllers; the static is created on first use.
ViewController::ShakeHandler& shakeHandler() {
    static ViewController::ShakeHandler handler;
    return handler;
}
} // namespace

void ViewController::setShakeHandler(ShakeHandler handler) {
    shakeHandler() = std::move(handler);
}

void ViewController::motionEnded(MotionType type) {
    // A handler consumes the shake. Without one, or for another motion, the event takes the
    // Responder path.
    if (type == MotionType::Shake && shakeHandler()) {
        auto handler = shakeHandler(); // the handler may replace itself
        handler(*this);
        return;
    }
    Responder::motionEnded(type);
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // Reads m_view directly, so walking the chain does not load a view. The order is the view's
    // superview, then the parent, then the presenter.
    if (m_view)
        if (auto super = m_view->superview()) return super;
    if (auto parent = parentViewController()) return parent;
    return presentingViewController();
}

} // namespace platform
