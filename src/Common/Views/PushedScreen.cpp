/*
 * Gives pushed screens their shared behaviour: bar and status bar on appearing and leaving, the
 * back action, and the busy state. The busy state has two halves that go together, the overlay and
 * the held right bar buttons; showBusy starts both and hideBusy ends both.
 */
#include "Common/Views/PushedScreen.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace veltrox {

void PushedScreen::doBack() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void PushedScreen::enableSwipeBack(platform::ViewController& screen,
                                   std::weak_ptr<platform::GestureRecognizerDelegate> delegate) {
    auto navigation = screen.navigationController();
    // Does nothing for a screen on no navigation stack, or one whose controller has no pop
    // gesture.
    if (!navigation || !navigation->interactivePopGestureRecognizer()) return;
    navigation->interactivePopGestureRecognizer()->setEnabled(true);
    navigation->interactivePopGestureRecognizer()->setDelegate(std::move(delegate));
}

void PushedScreen::willAppear() {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
}

void PushedScreen::willDisappear() {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
}

void PushedScreen::enableSwipeBack() {
    enableSwipeBack(*this, self<PushedScreen>());
}

void PushedScreen::addBackItem() {
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self<PushedScreen>(), &PushedScreen::doBack));
}

void PushedScreen::showBusy(std::string text) {
    // A screen without the navigation bar draws its own in the bar's place: it stays usable.
    double ownBar = m_navigationBar == NavigationBar::Hidden ? ScreenKit::kNavigationBar : 0;
    m_busy.show(view(), std::move(text), ownBar);
    holdBarButtons();
}

// The buttons are given back at once, even when the overlay is still fading and isBusy() still
// says true.
void PushedScreen::hideBusy(bool animated) {
    m_busy.hide(animated);
    releaseBarButtons();
}

// Only enabled buttons are taken and remembered, so one the screen had disabled itself stays
// disabled after the release. A second showBusy finds the held ones disabled and does not record
// them twice.
void PushedScreen::holdBarButtons() {
    for (const auto& item : navigationItem()->rightBarButtonItems())
        if (item->isEnabled()) {
            item->setEnabled(false);
            m_heldButtons.push_back(item);
        }
}

// The references are weak: a button that is gone by now is skipped. Clearing the list keeps a
// later release from enabling buttons that were disabled since.
void PushedScreen::releaseBarButtons() {
    for (const auto& held : m_heldButtons)
        if (auto item = held.lock()) item->setEnabled(true);
    m_heldButtons.clear();
}

// The bar is set on each appearance, since the screen shown before may have left it the other way.
// Only hiding follows `animated`; showing is immediate.
void PushedScreen::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) {
        if (m_navigationBar == NavigationBar::Hidden)
            navigation->setNavigationBarHidden(true, animated);
        else
            navigation->setNavigationBarHidden(false, false);
    }
    willAppear();
}

void PushedScreen::viewWillDisappear(bool) {
    willDisappear();
}

} // namespace veltrox
