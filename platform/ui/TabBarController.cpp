/*
 * Keeps a list of child controllers and puts the selected one's view under a tab bar in a
 * container view. Taps reach userSelectedIndex, which consults the delegate and then shares
 * setSelectedIndex with calls from code. Each switch wraps the exchange of views in begin and end
 * appearance calls, and layoutContent then sizes the bar and the content. The container's own
 * layout pass runs layoutContent too, so a change of bounds takes the same path.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

// The controller's root view, which hands its layout back to the controller. The owner is weak
// because the controller already holds this view.
class TabContainerView : public View {
public:
    explicit TabContainerView(Rect frame) : View(frame) {}
    std::weak_ptr<TabBarController> owner;
    void layoutSubviews() override {
        if (auto tabs = owner.lock()) tabs->layoutContent();
    }
    std::string className() const override { return "TabContainerView"; }
};

std::shared_ptr<TabBarController> TabBarController::create() {
    return std::shared_ptr<TabBarController>(new TabBarController());
}

void TabBarController::loadView() {
    auto container = std::shared_ptr<TabContainerView>(new TabContainerView(Screen::main().bounds()));
    container->owner = self<TabBarController>();
    setView(container);
}

void TabBarController::viewDidLoad() {
    // The bar has to be in the tree first, because showSelected inserts the content just below it.
    view()->addSubview(tabBar());
    showSelected();
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
    // Made on first use, so that tabs can be set before the view is loaded.
    if (!m_bar) {
        m_bar = TabBar::create();
        std::weak_ptr<TabBarController> weak = self<TabBarController>();
        m_bar->setOnSelect([weak](size_t index) {
            if (auto tabs = weak.lock()) tabs->userSelectedIndex(index);
        });
    }
    return m_bar;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    // Both values are read before m_tabs changes, as afterwards selectedViewController would look
    // in the new list.
    auto old = selectedViewController();
    bool visible = appearanceState() == AppearanceState::Appeared;
    for (auto& c : m_tabs)
        c->removeFromParentViewController();
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    m_tabs = std::move(controllers);
    for (auto& c : m_tabs)
        addChildViewController(c);
    m_selected = 0;
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : m_tabs)
        items.push_back(c->tabBarItem());
    tabBar()->setItems(items);
    // setItems may keep an earlier index that is still in range, so the bar is brought back to 0
    // to match m_selected.
    tabBar()->setSelectedIndex(0);
    auto now = selectedViewController();
    if (visible && old && old != now) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    if (isViewLoaded()) showSelected();
    if (visible && now) {
        now->beginAppearanceTransition(true, false);
        now->endAppearanceTransition();
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // Null when there are no tabs, which callers have to check.
    return m_selected < m_tabs.size() ? m_tabs[m_selected] : nullptr;
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(m_tabs.begin(), m_tabs.end(), controller);
    if (it != m_tabs.end()) setSelectedIndex(size_t(it - m_tabs.begin()));
}

void TabBarController::setSelectedIndex(size_t index) {
    if (index >= m_tabs.size() || index == m_selected) return;
    auto protector = self<TabBarController>();
    auto old = selectedViewController();
    // Appearing counts as visible too, so a switch made during that transition still sends the
    // callbacks to both controllers.
    bool visible =
        appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
    m_selected = index;
    auto now = selectedViewController();
    now->view(); // loaded before anything disappears
    tabBar()->setSelectedIndex(index);
    // Both transitions begin before the views are exchanged and end after it, so each controller
    // gets its "will" step with the old tree and its "did" step with the new one.
    if (visible) {
        old->beginAppearanceTransition(false, false);
        now->beginAppearanceTransition(true, false);
    }
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (isViewLoaded()) showSelected();
    if (visible) {
        old->endAppearanceTransition();
        now->endAppearanceTransition();
    }
}

void TabBarController::userSelectedIndex(size_t index) {
    if (index >= m_tabs.size()) return;
    auto protector = self<TabBarController>();
    // Held by a strong pointer, since the delegate may replace the tabs before the last call uses
    // it.
    auto target = m_tabs[index];
    if (auto d = delegate(); d && !d->tabBarController_shouldSelectViewController(*this, *target)) return;
    setSelectedIndex(index);
    // The delegate is fetched again because it may have changed during the switch. It is also told
    // when the tapped tab was already selected, although setSelectedIndex then does nothing.
    if (auto d = delegate()) d->tabBarController_didSelectViewController(*this, *target);
}

void TabBarController::showSelected() {
    auto now = selectedViewController();
    if (now) view()->insertSubview_belowSubview(now->view(), tabBar());
    layoutContent();
}

void TabBarController::updateTabBarVisibility() {
    layoutContent();
}

void TabBarController::layoutContent() {
    // Asking for view() here would load it early, so nothing is laid out until it exists.
    if (!isViewLoaded()) return;
    Rect b = view()->bounds();
    bool barHidden = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        auto& stack = nav->viewControllers();
        // The root alone never hides the bar; only a pushed controller on top can.
        barHidden = stack.size() > 1 && stack.back()->hidesBottomBarWhenPushed();
    }
    auto bar = tabBar();
    bar->setHidden(barHidden);
    bar->setFrame({0, b.height() - TabBar::height, b.width(), TabBar::height});
    bar->layoutIfNeeded();
    if (auto now = selectedViewController(); now && now->isViewLoaded()) {
        // In a container 480 high the content gets 431 above the bar, or the full 480 when the bar
        // is hidden.
        now->view()->setFrame({0, 0, b.width(), b.height() - (barHidden ? 0 : TabBar::height)});
        now->view()->layoutIfNeeded();
    }
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    // Only the selected child is passed on, so hidden tabs get no appearance calls along with this
    // controller.
    if (auto now = selectedViewController()) return {now};
    return {};
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const {
    auto now = selectedViewController();
    return now ? now->preferredStatusBarStyle() : StatusBarStyle::Default;
}

} // namespace platform
