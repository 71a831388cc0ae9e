/*
 * Ties scene ids to the controllers of the shop and opens them. registerShopScenes has to run on
 * the "Main" board before any of these scenes is asked for; `scene` then makes a controller by its
 * id, and both push functions build on it.
 */
#include "Shop/ShopScenes.h"

#include "Shop/BuySuccessController.h"
#include "Shop/DravosineController.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/MyAccountController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerShopScenes(platform::Storyboard& board) {
    // The ids must match those passed to `scene` letter for letter; pushGoodsDetail relies on
    // "goodsDetailController".
    board.registerScene("dravosineController", [] { return DravosineController::create(); });
    board.registerScene("goodsDetailController", [] { return GoodsDetailController::create(); });
    board.registerScene("buySuccessController", [] { return BuySuccessController::create(); });
    board.registerScene("myAccountController", [] { return MyAccountController::create(); });
}

std::shared_ptr<platform::ViewController> ShopScenes::scene(const std::string& sceneId) {
    return platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(sceneId);
}

std::shared_ptr<platform::ViewController> ShopScenes::push(platform::NavigationController& navigation,
                                                           const std::string& sceneId) {
    auto made = scene(sceneId);
    if (made) navigation.pushViewController(made, true);
    return made;
}

void ShopScenes::pushGoodsDetail(platform::NavigationController& navigation, const GoodsInput& input) {
    // The cast gives null both for an unknown scene and for one of another type, and then nothing
    // is pushed.
    auto page = std::dynamic_pointer_cast<GoodsDetailController>(scene("goodsDetailController"));
    if (!page) return;
    // Filled before the push, so the page already has its goods when it comes on screen.
    page->goods_id = input.goods_id;
    page->ptId = input.ptId;
    page->flag = input.flag;
    page->goods_img_url = input.goods_img_url;
    navigation.pushViewController(page, true);
}

} // namespace veltrox
