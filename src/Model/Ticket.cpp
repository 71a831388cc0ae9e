/*
 * Fills a voucher with the by-name macro, which takes the reply key from the field's name, so
 * renaming a field changes the key read.
 */
#include "Model/Ticket.h"

#include "Model/ModelFill.h"

namespace veltrox {

void Ticket::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, ticket_id);
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    VELTROX_FILL_BY_NAME(dict, promotion_number);
    VELTROX_FILL_BY_NAME(dict, goods_id);
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, consume_end_time);
    VELTROX_FILL_BY_NAME(dict, ticket_code);
    VELTROX_FILL_BY_NAME(dict, ptId);
}

} // namespace veltrox
