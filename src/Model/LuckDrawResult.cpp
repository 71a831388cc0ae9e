/*
 * Copies a draw result out of a reply by field name. The field's type picks the byName() overload:
 * `winning_people` is stored as raw JSON, the others are converted to text. Since the macro turns
 * the field name into the key, renaming a field changes which key is read.
 */
#include "Model/LuckDrawResult.h"

#include "Model/ModelFill.h"

namespace veltrox {

void LuckDrawResult::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, winning_people);
    VELTROX_FILL_BY_NAME(dict, goods_id);
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    VELTROX_FILL_BY_NAME(dict, my_luck_draw_number);
    VELTROX_FILL_BY_NAME(dict, marketing_end_tim);
    VELTROX_FILL_BY_NAME(dict, open_luck_time);
    VELTROX_FILL_BY_NAME(dict, luck_draw_remark);
    VELTROX_FILL_BY_NAME(dict, participate_people);
    VELTROX_FILL_BY_NAME(dict, luck_info);
    VELTROX_FILL_BY_NAME(dict, ptId);
    VELTROX_FILL_BY_NAME(dict, luck_draw_state);
}

} // namespace veltrox
