// A stack of controllers with a navigation bar. Only the top controller's view is in the tree
// (both, during an animated transition). Pushing or popping while an animated transition is
// still running first finishes that transition.
//
// The swipe-back gesture (interactivePopGestureRecognizer, a left-edge pan on the view) pops the
// top controller when it ends; it never pops the root controller, does nothing while disabled,
// and asks its delegate first.
#pragma once

#include "platform/ui/ViewController.h"

#include <vector>

namespace platform {

class NavigationBar;
class NavigationController;
class PanGestureRecognizer;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationController_willShowViewController_animated(NavigationController&, ViewController&,
                                                                      bool) {}
    virtual void navigationController_didShowViewController_animated(NavigationController&, ViewController&,
                                                                     bool) {}
};

class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const {
        return m_stack.empty() ? nullptr : m_stack.back();
    }
    // The top controller, or the controller it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Returns the popped controller, or nullptr when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);
    std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer() const { return m_swipeBack; }

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Its own item when one was set, else the root controller's.
    std::shared_ptr<TabBarItem> tabBarItem() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    NavigationController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    friend class NavigationContainerView;
    // Moves from the current top to `newTop`, which is already on the stack.
    void transition(const std::shared_ptr<ViewController>& oldTop, bool animated);
    void layoutContent();
    void updateBar();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    std::shared_ptr<PanGestureRecognizer> m_swipeBack;
    std::weak_ptr<NavigationControllerDelegate> m_delegate;
    bool m_barHidden = false;
};

} // namespace platform
