// The common frame of a pushed screen on a light background. Derive from it and state only what
// differs:
//   - loading calls enableSwipeBack() to let the navigation controller's swipe-back gesture work
//     with the screen as the gesture's delegate;
//   - as the screen is about to appear the navigation bar shows (a screen made with
//     NavigationBar::Hidden hides it instead, animated as the appearance is), and the dark status
//     bar shows; as it goes the light one does, never animated;
//   - `doBack` pops the screen, animated. A screen that does more on leaving overrides it and ends
//     with PushedScreen::doBack() when it still pops.
// Screens that override viewWillAppear/viewWillDisappear call the base first.
//
// The static forms serve the screens that keep their own frame (a web view).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace veltrox {

class PushedScreen : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    // Pops the screen (animated); nothing when it is on no navigation stack.
    virtual void doBack();

    static void enableSwipeBack(platform::ViewController& screen,
                                std::weak_ptr<platform::GestureRecognizerDelegate> delegate);
    // The dark status bar, not animated.
    static void willAppear();
    // The light status bar, not animated.
    static void willDisappear();

protected:
    // What the screen does with its navigation controller's bar as it is about to appear.
    enum class NavigationBar { Shown, Hidden };

    explicit PushedScreen(NavigationBar bar = NavigationBar::Shown) : m_navigationBar(bar) {}

    // Enables the swipe-back gesture with this screen as its delegate. Call it from viewDidLoad.
    void enableSwipeBack();
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    NavigationBar m_navigationBar;
};

} // namespace veltrox
