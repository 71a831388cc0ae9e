/*
 * Gives the centre's screens a shared back button, swipe-back, status bar style and busy
 * indicator. Subclasses that override the view callbacks must call these versions to keep that
 * behaviour.
 */
#include "Account/CentreScreenController.h"

#include "Common/Views/BackBarItem.h"

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace veltrox {

void CentreScreenController::viewDidLoad() {
    navigationItem()->setLeftBarButtonItem(
        BackBarItem::create(self<CentreScreenController>(), &CentreScreenController::doBack));
    // Outside a navigation controller there is no gesture to claim, and doBack then does nothing
    // either.
    if (auto nav = navigationController()) {
        if (auto swipe = nav->interactivePopGestureRecognizer()) {
            swipe->setEnabled(true);
            swipe->setDelegate(self<CentreScreenController>());
        }
    }
}

void CentreScreenController::viewWillAppear(bool) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
}

// Undoes viewWillAppear, so the light style returns for the next screen.
void CentreScreenController::viewWillDisappear(bool) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
}

void CentreScreenController::doBack() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The caller keeps the returned HUD and hides it when its work ends; hiding also removes it, so
// HUDs do not pile up on the view.
std::shared_ptr<platform::ProgressHUD> CentreScreenController::showBusy() {
    auto hud = platform::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText("加载中");
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

// One device pixel in points: 0.5 at scale 2.
double CentreScreenController::hairline() {
    return 1.0 / platform::Screen::main().scale();
}

} // namespace veltrox
