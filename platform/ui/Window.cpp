/*
 * Keeps two process-wide records, the list of windows and the key window, both weak, so a window
 * lives only as long as its owners hold it. Showing, hiding and replacing the root all bracket the
 * change between the controller's begin and end appearance calls, with a new root's view loaded
 * beforehand. Layout requests from all windows are merged into one pass posted to the main run
 * loop.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<std::weak_ptr<Window>>& registry() {
    static std::vector<std::weak_ptr<Window>> windows;
    return windows;
}
std::weak_ptr<Window>& keySlot() {
    static NoDestructor<std::weak_ptr<Window>> key;
    // The static registers the reset once, on the first use of the slot.
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting(&Window::resetForTesting);
    return *key;
}
// Alive while a layout pass is queued; a pass dropped by a loop reset lets the next one queue.
std::weak_ptr<int>& pendingPass() {
    static std::weak_ptr<int> pending;
    return pending;
}
} // namespace

std::shared_ptr<Window> Window::create() {
    return create(Screen::main().bounds());
}

std::shared_ptr<Window> Window::create(Rect frame) {
    auto window = std::shared_ptr<Window>(new Window(frame));
    auto& windows = registry();
    // Dead entries are dropped here, so the list doesn't grow with each window made; the order of
    // the rest is kept.
    std::erase_if(windows, [](const auto& w) { return w.expired(); });
    windows.push_back(window);
    return window;
}

Window::Window(Rect frame) : View(frame) {
    // Calls the base directly: the override would deal with the root controller, and there is none
    // yet.
    View::setHidden(true);
}

std::vector<std::shared_ptr<Window>> Window::allWindows() {
    std::vector<std::shared_ptr<Window>> result;
    for (auto& weak : registry())
        if (auto w = weak.lock()) result.push_back(w);
    return result;
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == m_root) return;
    auto old = m_root;
    bool visible = !isHidden();
    // A hidden window loads its root's view when it is shown (see installRootView).
    if (controller && visible) controller->view(); // loaded before anything disappears
    if (old) old->finishPendingTransition();
    if (visible && old) old->beginAppearanceTransition(false, false);
    if (visible && controller) controller->beginAppearanceTransition(true, false);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    // A controller presented by the old root leaves with it.
    if (old)
        for (auto p = old->presentedViewController(); p; p = p->presentedViewController())
            if (p->isViewLoaded()) p->view()->removeFromSuperview();
    // Set before installRootView(), which reads it. The end calls follow once the views have been
    // swapped.
    m_root = controller;
    if (visible) installRootView();
    if (visible && old) old->endAppearanceTransition();
    if (visible && controller) controller->endAppearanceTransition();
}

void Window::didAddSubview(const std::shared_ptr<View>& view) {
    if (std::dynamic_pointer_cast<Alert>(view)) return;
    // Collected first, because bringing one to the front reorders the subviews. Taken in order,
    // they keep their stacking: root, A, B, banner becomes root, banner, A, B.
    std::vector<std::shared_ptr<View>> alerts;
    for (auto& subview : subviews())
        if (std::dynamic_pointer_cast<Alert>(subview)) alerts.push_back(subview);
    for (auto& alert : alerts)
        bringSubviewToFront(alert);
}

void Window::installRootView() {
    if (!m_root) return;
    auto view = m_root->view();
    // A view already in this window keeps its place; otherwise it goes in at the bottom, below
    // banners and alerts.
    if (view->superview().get() != this) insertSubview_atIndex(view, 0);
    layoutRootView();
}

void Window::layoutRootView() {
    // A resize must not load the root's view early, so an unloaded one is left alone.
    if (!m_root || !m_root->isViewLoaded()) return;
    m_root->view()->setFrame(bounds());
    m_root->view()->layoutIfNeeded();
}

void Window::boundsSizeDidChange() {
    View::boundsSizeDidChange();
    layoutRootView();
}

void Window::setHidden(bool hidden) {
    // A repeated call ends here, so the controller gets no second round of appearance calls.
    if (hidden == isHidden()) return;
    if (!hidden) installRootView();
    if (m_root) m_root->beginAppearanceTransition(!hidden, false);
    View::setHidden(hidden);
    if (m_root) m_root->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    // Made key first, so appearance callbacks run by setHidden() already find this window as the
    // key one.
    makeKeyWindow();
    setHidden(false);
}

void Window::makeKeyWindow() {
    keySlot() = std::static_pointer_cast<Window>(shared_from_this());
}

bool Window::isKeyWindow() const {
    return keySlot().lock().get() == this;
}

std::shared_ptr<Window> Window::keyWindow() {
    return keySlot().lock();
}

void Window::discardContents() {
    m_root.reset();
    // A copy, since each removal changes the window's own list.
    auto children = subviews();
    for (auto& child : children)
        child->removeFromSuperview();
    View::setHidden(true);
}

void Window::resetForTesting() {
    keySlot().reset();
}

void Window::scheduleLayoutPass() {
    if (!pendingPass().expired()) return;
    auto token = std::make_shared<int>(0);
    pendingPass() = token;
    // The posted closure owns the token: pendingPass() stays unexpired until the closure runs or
    // is dropped, and further requests return early meanwhile.
    RunLoop::main().post([token] { layoutAllWindows(); });
}

void Window::layoutAllWindows() {
    // Cleared before the layout, as the running closure still holds the token: a request made
    // during the pass would otherwise be lost instead of queueing another.
    pendingPass().reset();
    // allWindows() returns strong references, so a window released during the pass lives until the
    // loop ends.
    for (auto& window : allWindows())
        window->layoutIfNeeded();
}

} // namespace platform
