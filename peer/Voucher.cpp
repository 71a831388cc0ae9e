/*
 * Builds a voucher's list row; "ticket_id" drops the code's spaces, so "8812 4401 1001" gives
 * "T881244011001", while "ticket_code" keeps them.
 */
#include "peer/Voucher.h"

namespace peer {

nlohmann::json Voucher::row() const {
    std::string ticketId = "T";
    for (char c : code)
        if (c != ' ') ticketId += c;
    return {{"ticket_id", ticketId},         {"goods_id", goodsId},
            {"goods_name", goodsName},       {"goods_img_url", image},
            {"promotion_number", promotion}, {"consume_end_time", std::to_string(endMs)},
            {"ticket_code", code},           {"ptId", ptId}};
}

} // namespace peer
