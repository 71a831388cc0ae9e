// The shop's scenes of the storyboard "Main" and the ways into them that several screens share.
//
//     registerShopScenes(*board);                                   // once, from registerMainStoryboard
//     ShopScenes::pushGoodsDetail(*navigationController(), {goods_id, ptId, "1", goods_img_url});
#pragma once

#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

// Registers the shop's screens.
void registerShopScenes(platform::Storyboard& board);

class ShopScenes {
public:
    ShopScenes() = delete;

    // What opens a goods page: the goods, its sale period, the server's "flag" ("1" from the goods
    // lists, "2" from vouchers and draw results) and the list picture handed on to the order.
    struct GoodsInput {
        std::string goods_id;
        std::string ptId;
        std::string flag;
        std::string goods_img_url;
    };

    // A fresh scene of "Main"; nullptr when the scene is unknown.
    static std::shared_ptr<platform::ViewController> scene(const std::string& sceneId);
    // A fresh scene of "Main" pushed (animated) on `navigation`; nullptr when the scene is unknown.
    static std::shared_ptr<platform::ViewController> push(platform::NavigationController& navigation,
                                                          const std::string& sceneId);
    static void pushGoodsDetail(platform::NavigationController& navigation, const GoodsInput& input);
};

} // namespace veltrox
