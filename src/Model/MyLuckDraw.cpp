/*
 * Copies one lottery entry out of a reply, each value converted to text under the key that equals
 * its field name, so a number 7 arrives as "7".
 */
#include "Model/MyLuckDraw.h"

#include "Model/ModelFill.h"

namespace veltrox {

void MyLuckDraw::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, pk_id);
    VELTROX_FILL_BY_NAME(dict, goods_id);
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    VELTROX_FILL_BY_NAME(dict, luck_draw_number);
    VELTROX_FILL_BY_NAME(dict, order_sn);
    VELTROX_FILL_BY_NAME(dict, luck_draw_state);
    VELTROX_FILL_BY_NAME(dict, join_people);
    VELTROX_FILL_BY_NAME(dict, promotion_number);
}

} // namespace veltrox
