// The refund record of an order, handed inside {"refundDetail": ...}.
#pragma once

#include "Model/RefundDetail.h"

namespace veltrox {

struct RefundDetailReply {
    RefundDetail refundDetail;

    bool operator==(const RefundDetailReply&) const = default;
};

} // namespace veltrox
