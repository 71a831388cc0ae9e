// The refund record of an order: the order row's fields, the refund's own fields and `refund_state`,
// the refund's timeline as the server sends it.
#pragma once

#include "Model/OrderModal.h"

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct RefundDetail : OrderModal {
    nlohmann::json refund_state;
    std::string refund_sn;
    std::string refund_total;
    std::string reason;
    std::string remark;
    std::string data_create_time;
    std::string isRefund;
    std::string isApplyOk;
    std::string refuseReason;
    std::string refuseTime;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const RefundDetail&) const = default;
};

} // namespace veltrox
