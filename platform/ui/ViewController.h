// A screen: it owns its root view (made on first use by loadView, then viewDidLoad), its
// navigation and tab-bar items, its child controllers and the controller it presents.
//
// Appearance callbacks follow the phone OS's order. For a transition from A to B (push, pop, tab
// switch, present, dismiss, root change): A.viewWillDisappear, B.viewWillAppear, then, when the
// transition ends (at once, or after the 0.35 s animation on the loop's clock),
// A.viewDidDisappear, B.viewDidAppear. A controller only appears while it is in a visible window.
// Containers forward appearance to the children they show.
#pragma once

#include "platform/ui/Responder.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NavigationController;
class NavigationItem;
class Storyboard;
class StoryboardSegue;
class TabBarController;
class TabBarItem;
class Timer;
class View;

enum class StatusBarStyle { Default, LightContent };
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Responder {
public:
    static std::shared_ptr<ViewController> create();
    ~ViewController() override;

    // The root view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<View> view);
    void loadViewIfNeeded() { view(); }

    const std::string& title() const { return m_title; }
    // Sets the title and the navigation item's title.
    void setTitle(std::string title);
    std::shared_ptr<NavigationItem> navigationItem();
    // Made on first use with the title (a navigation controller shows its root's item instead).
    virtual std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item) { m_tabBarItem = std::move(item); }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    // The nearest navigation or tab-bar controller above this one.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // On its navigation controller's stack below the top: a screen pushed over it, which the
    // passenger leaves by going back to this one.
    bool isCovered() const;

    // Presentation (full screen, over the window).
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the controller this one presents, or, when it presents none, this one itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }

    // The storyboard that made this controller, and its scene identifier there.
    std::shared_ptr<Storyboard> storyboard() const { return m_storyboard.lock(); }
    const std::string& sceneIdentifier() const { return m_sceneId; }
    void setStoryboard(std::weak_ptr<Storyboard> storyboard, std::string sceneId);
    // Asks shouldPerformSegue, instantiates the destination, calls prepareForSegue and shows it
    // (pushed on the navigation controller, or presented). Returns false when nothing happened.
    bool performSegueWithIdentifier_sender(const std::string& identifier, const std::any& sender = {});
    virtual bool shouldPerformSegueWithIdentifier_sender(const std::string&, const std::any&) { return true; }
    virtual void prepareForSegue_sender(StoryboardSegue&, const std::any&) {}

    // Appearance.
    AppearanceState appearanceState() const { return m_appearance; }
    bool isVisible() const { return m_appearance == AppearanceState::Appeared; }
    // Containers call these for the children they show; they call the callbacks in order and
    // forward to the children this controller shows.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // The children that receive this controller's appearance callbacks (by default all of them).
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return m_children; }

    std::shared_ptr<Responder> nextResponder() const override;

    // An app-wide handler of a finished shake: the first controller the shake reaches runs it
    // instead of passing the shake on. None by default (the shake travels up the chain).
    using ShakeHandler = std::function<void(ViewController&)>;
    static void setShakeHandler(ShakeHandler handler);
    void motionEnded(MotionType type) override;

protected:
    ViewController() = default;

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    // Called after the root view's layoutSubviews ran.
    virtual void viewDidLayoutSubviews() {}

    // Transitions of containers: runs `finish` after the animation (or now), finishing any
    // earlier pending transition first. Owned by this controller: dropped if it dies.
    void runTransition(bool animated, std::function<void()> finish);
    void finishPendingTransition();
    // While a container's animated transition runs, its view takes no taps (a second tap on a row
    // that pushed a screen would land on the new screen before the passenger has seen it).
    bool isTransitioning() const { return m_pendingTransition != nullptr; }
    static constexpr double transitionDuration = 0.35;

private:
    friend class Window;
    friend class View;
    void willMoveToParent(const std::shared_ptr<ViewController>& parent);
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> m_view;
    std::string m_title;
    std::shared_ptr<NavigationItem> m_navigationItem;

protected:
    std::shared_ptr<TabBarItem> m_tabBarItem;

private:
    bool m_hidesBottomBar = false;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    std::weak_ptr<Storyboard> m_storyboard;
    std::string m_sceneId;
    AppearanceState m_appearance = AppearanceState::Disappeared;
    bool m_appearanceAnimated = false;
    std::function<void()> m_pendingTransition;
    std::shared_ptr<Timer> m_transitionTimer;
};

} // namespace platform
