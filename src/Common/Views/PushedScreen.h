// The common frame of a pushed screen on a light background. Derive from it and state only what
// differs:
//   - loading calls enableSwipeBack() to let the navigation controller's swipe-back gesture work
//     with the screen as the gesture's delegate, and addBackItem() for the green back button;
//   - as the screen is about to appear the navigation bar shows (a screen made with
//     NavigationBar::Hidden hides it instead, animated as the appearance is), and the dark status
//     bar shows; as it goes the light one does, never animated;
//   - `doBack` pops the screen, animated. A screen that does more on leaving (cancelling its
//     server calls) overrides it and ends with PushedScreen::doBack() when it still pops;
//   - showBusy()/hideBusy() cover the screen with the progress overlay "加载中" while it waits;
//     the buttons on the right of the navigation bar (保存 and the like, which send the request)
//     take no tap meanwhile, so a second tap sends nothing twice. The back button stays: leaving
//     cancels what is under way.
// Screens that override viewWillAppear/viewWillDisappear call the base first.
//
//     void NickNameEditController::viewDidLoad() {
//         addBackItem();
//         enableSwipeBack();
//         addSaveItem(&NickNameEditController::doSave);
//     }
//
// The static forms serve the screens that keep their own frame (a web view).
#pragma once

#include "Common/Views/BusyOverlay.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class PushedScreen : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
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

    // Pops the screen (animated); nothing when it is on no navigation stack.
    virtual void doBack();

    // Enables the swipe-back gesture with this screen as its delegate. Call it from viewDidLoad.
    void enableSwipeBack();
    // The app's green back button ("navBack") on the left of the navigation bar, calling doBack().
    void addBackItem();
    // A "保存" button on the right of the navigation bar that calls `save`, a method of the
    // screen's own class, while the screen lives.
    template <typename T> void addSaveItem(void (T::*save)()) {
        navigationItem()->setRightBarButtonItem(platform::BarButtonItem::create("保存", self<T>(), save));
    }
    // Covers the screen with the progress overlay showing `text` until hideBusy(), and holds the
    // right bar buttons (disabled) as long; a second call takes the place of an overlay still
    // showing. A screen made with NavigationBar::Hidden keeps its own bar in the bar's place
    // uncovered, so the user can still leave.
    void showBusy(std::string text = BusyOverlay::kLoading);
    // Hides the overlay (faded out when `animated`) and gives the held bar buttons back; nothing
    // when none shows.
    void hideBusy(bool animated = true);
    // True while the overlay shows (its fade included).
    bool isBusy() const { return m_busy.isShowing(); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Disables the right bar buttons that are enabled, remembering them; releaseBarButtons() enables them
    // again.
    void holdBarButtons();
    void releaseBarButtons();

    NavigationBar m_navigationBar;
    BusyOverlay m_busy;
    std::vector<std::weak_ptr<platform::BarButtonItem>> m_heldButtons;
};

} // namespace veltrox
