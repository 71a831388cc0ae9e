/*
 * Fills a refund record in two steps, the order row first, then the refund's own keys.
 */
#include "Model/RefundDetail.h"

#include "Model/ModelFill.h"

namespace veltrox {

void RefundDetail::fill(const nlohmann::json& dict) {
    // No base fill runs by itself here, so the order fields depend on this call.
    OrderModal::fill(dict);
    VELTROX_FILL_BY_NAME(dict, refund_state);
    VELTROX_FILL_BY_NAME(dict, refund_sn);
    VELTROX_FILL_BY_NAME(dict, refund_total);
    VELTROX_FILL_BY_NAME(dict, reason);
    VELTROX_FILL_BY_NAME(dict, remark);
    VELTROX_FILL_BY_NAME(dict, data_create_time);
    VELTROX_FILL_BY_NAME(dict, isRefund);
    VELTROX_FILL_BY_NAME(dict, isApplyOk);
    VELTROX_FILL_BY_NAME(dict, refuseReason);
    VELTROX_FILL_BY_NAME(dict, refuseTime);
}

} // namespace veltrox
