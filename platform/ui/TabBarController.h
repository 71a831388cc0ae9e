// Tabs of controllers with a tab bar at the bottom. Only the selected controller's view is in
// the tree and receives appearance callbacks; switching tabs makes the old one disappear and the
// new one appear. The bar hides while the selected navigation stack's top controller asks for it
// (hidesBottomBarWhenPushed, below the root).
#pragma once

#include "platform/ui/ViewController.h"

#include <vector>

namespace platform {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarController_shouldSelectViewController(TabBarController&, ViewController&) {
        return true;
    }
    virtual void tabBarController_didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
public:
    static std::shared_ptr<TabBarController> create();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_tabs; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    size_t selectedIndex() const { return m_selected; }
    // Selects a tab from code (the delegate is not asked). Out-of-range indexes are ignored.
    void setSelectedIndex(size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // A user's tap on tab `index`: asks the delegate, selects, tells the delegate.
    void userSelectedIndex(size_t index);

    std::shared_ptr<TabBar> tabBar();
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Re-evaluates whether the bar shows (navigation controllers call this after push and pop).
    void updateTabBarVisibility();

    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    TabBarController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    friend class TabContainerView;
    void layoutContent();
    void showSelected();

    std::vector<std::shared_ptr<ViewController>> m_tabs;
    size_t m_selected = 0;
    std::shared_ptr<TabBar> m_bar;
    std::weak_ptr<TabBarControllerDelegate> m_delegate;
};

} // namespace platform
