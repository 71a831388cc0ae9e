// A voucher as the voucher list shows it: a ticket of a paid virtual order (the order book's) or a
// won draw's prize (the lottery book's), in one row shape whichever book it comes from.
//
//     Voucher{"8812 4401 1001", "6102", "50元交通卡", image, "1", "801", endMs}.row()
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace peer {

struct Voucher {
    std::string code; // the ticket code, "8812 4401 1001"; its id is "T" and its digits
    std::string goodsId, goodsName, image, promotion, ptId;
    int64_t endMs = 0; // the end of its use, ms since 1970

    // The voucher list's row: "ticket_id", "ticket_code", the goods' members and "consume_end_time".
    nlohmann::json row() const;
};

} // namespace peer
