/*
 * Fills the "Main" storyboard with factories, so that the rest of the app can open screens by name
 * without including their classes. It has to run before the first scene is instantiated, as the
 * launch scene and MainTabBar look up "logon", "main" and the tab scenes on the board of that same
 * name. The shell, account, shared and feedback screens are registered one by one; the other
 * modules add their own through a function that takes the board.
 */
#include "app/Scenes.h"

#include "Account/AccountShell.h"
#include "Account/CentreScenes.h"
#include "Account/FeedbackController.h"
#include "Account/FeedbackDetailController.h"
#include "Account/FeedbackListController.h"
#include "Account/FindPWDController.h"
#include "Account/IntroductionController.h"
#include "Account/LoginController.h"
#include "Account/ModifyPWDController.h"
#include "Account/ModifyPhoneNoController.h"
#include "Account/RegisterController.h"
#include "Account/SetUpController.h"
#include "Account/ShakeFeedbackController.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/MsgListController.h"
#include "Common/Views/SelectAreaController.h"
#include "News/NewsScenes.h"
#include "Order/Address/AddressScenes.h"
#include "Order/OrderScenes.h"
#include "Order/PurchaseScenes.h"
#include "Order/Refund/RefundScenes.h"
#include "Order/Voucher/VoucherScenes.h"
#include "Shop/Lottery/LotteryScenes.h"
#include "Shop/Prize/PrizeScenes.h"
#include "Shop/Recommend/RecommendScenes.h"
#include "Shop/ShopScenes.h"
#include "WiFi/BrowserScenes.h"
#include "WiFi/WiFiScenes.h"
#include "app/LaunchViewController.h"
#include "app/MainTabBar.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

namespace veltrox {

// The names are plain strings matched at run time, so renaming one here means changing its users
// too. "logon" is wrapped in a navigation controller because the launch scene casts it to one to
// open a tapped advert's page; with a bare controller that cast would give nullptr.
void registerMainStoryboard() {
    auto board = platform::Storyboard::named("Main");
    // From the log-on scene to the main scene: a manual log-on uploads no statistics and always
    // opens on the news tab.
    AccountShell::setAfterLogon(&MainTabBar::afterManualLogon);
    // A screen pushed on a tab takes the whole height: the tab bar shows only on the tabs' roots.
    board->setScenesHideBottomBarWhenPushed(true);

    // App shell.
    board->registerScene("launch", [] { return LaunchViewController::create(); });
    // Registered as an empty tab bar: MainTabBar::showMainTabBar() adds the tabs after
    // instantiating it, and asks for exactly this type.
    board->registerScene("main", [] { return platform::TabBarController::create(); });

    // Account screens.
    board->registerScene("logon",
                         [] { return platform::NavigationController::create(LoginController::create()); });
    // Each factory runs when its scene is asked for and calls create() again, so no screen is
    // built during registration.
    board->registerScene("registerController", [] { return RegisterController::create(); });
    board->registerScene("findPWDController", [] { return FindPWDController::create(); });
    board->registerScene("modifyPhoneNoController", [] { return ModifyPhoneNoController::create(); });
    board->registerScene("modifyPWDController", [] { return ModifyPWDController::create(); });
    board->registerScene("setupController", [] { return SetUpController::create(); });
    board->registerScene("introductionController", [] { return IntroductionController::create(); });

    // Shared list screens and pickers.
    board->registerScene("msgListController", [] { return MsgListController::create(); });
    board->registerScene("areaController", [] { return AreaController::create(); });
    board->registerScene("selectAreaController", [] { return SelectAreaController::create(); });
    // Three segue names lead to the same picker scene, so the name of the segue is what tells the
    // levels apart.
    for (const char* level : {"province", "city", "district"})
        board->registerSegue(level, "selectAreaController", platform::SegueKind::Push);

    // Feedback.
    board->registerScene("feedbackController", [] { return FeedbackController::create(); });
    board->registerScene("shakeFeedbackController", [] { return ShakeFeedbackController::create(); });
    board->registerScene("feedbackListController", [] { return FeedbackListController::create(); });
    board->registerScene("feedbackDetailController", [] { return FeedbackDetailController::create(); });

    // These functions receive the same board by reference. The tabs' root scenes "wifiController",
    // "newsController" and "findController" are not registered directly above, so MainTabBar
    // depends on these calls for them.
    registerCentreScenes(*board);
    registerNewsScenes(*board);
    registerShopScenes(*board);
    registerPurchaseScenes(*board);
    registerBrowserScenes(*board);
    registerWiFiScenes(*board);
    registerLotteryScenes(*board);
    registerPrizeScenes(*board);
    registerRecommendScenes(*board);
    registerOrderScenes(*board);
    registerRefundScenes(*board);
    registerAddressScenes(*board);
    registerVoucherScenes(*board);

    // Names the scene registered first above; its own timer or a tap then leads on to "logon" or
    // "main".
    board->setInitialScene("launch");
}

} // namespace veltrox
