/*
 * Fills a flash-sale row from three fields named here and the goods helper it shares with
 * GoodsDetail.
 */
#include "Model/GoodsOnSale.h"

#include "Model/ModelFill.h"
#include "Model/ShopFields.h"

namespace veltrox {

void GoodsOnSale::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, end_description);
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    ShopFields::fillGoods(dict, *this);
    VELTROX_FILL_BY_NAME(dict, ptId);
}

} // namespace veltrox
