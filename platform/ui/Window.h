// A window: the top of a view tree, with a root controller whose view fills it. Windows start
// hidden; makeKeyAndVisible shows one and makes it the key window (the one that takes input).
// Replacing the root controller swaps the root view (always the window's first subview) and
// keeps every other subview (banners, overlays) where it is. An alert stays above whatever is
// added to the window after it, as a modal alert does: a guide or banner that comes late must not
// cover the alert's buttons.
#pragma once

#include "platform/ui/View.h"

namespace platform {

class ViewController;

namespace WindowLevel {
constexpr double Normal = 0;
constexpr double StatusBar = 1000;
constexpr double Alert = 2000;
} // namespace WindowLevel

class Window : public View {
public:
    // A window filling the main screen unless `frame` is given.
    static std::shared_ptr<Window> create();
    static std::shared_ptr<Window> create(Rect frame);

    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    // Replaces the root controller. While the window is visible the old root disappears and the
    // new one appears (not animated). A hidden window loads the new root's view only when it is
    // shown, as a phone does: the launch sequence runs before the first scene loads.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    static std::shared_ptr<Window> keyWindow();
    double windowLevel() const { return m_level; }
    void setWindowLevel(double level) { m_level = level; }
    void setHidden(bool hidden) override;

    // Every live window, in creation order.
    static std::vector<std::shared_ptr<Window>> allWindows();
    // Lays out every window at the next turn of the main loop (views call this from setNeedsLayout).
    static void scheduleLayoutPass();
    static void layoutAllWindows();
    // Forgets the key window (tests).
    static void resetForTesting();
    // Drops the root controller and every subview and hides the window, without appearance
    // callbacks (a process that ends tells nobody).
    void discardContents();

    std::string className() const override { return "Window"; }

protected:
    explicit Window(Rect frame);
    void boundsSizeDidChange() override;
    void didAddSubview(const std::shared_ptr<View>& view) override;

private:
    void layoutRootView();
    // Loads the root controller's view and makes it the first subview (once shown).
    void installRootView();
    std::shared_ptr<ViewController> m_root;
    double m_level = WindowLevel::Normal;
};

} // namespace platform
