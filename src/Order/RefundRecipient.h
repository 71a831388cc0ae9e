// A refund page the order detail reaches by its scene id: the refund application
// ("refundTableViewController") and the refund's details ("refundMsgController"). The order detail
// hands it the order before pushing it; the application also learns what is applied for.
#pragma once

#include <string>

namespace veltrox {

class RefundRecipient {
public:
    virtual ~RefundRecipient() = default;
    // The order the refund is of.
    virtual void setRefundOrderSn(const std::string& orderSn) = 0;
    // What an application asks for: its kind (RefundType) and the largest amount it may ask for
    // (decimal text). Pages that show a refund ignore it.
    virtual void setRefundApplication(const std::string& refundType, const std::string& totalPrice) {
        (void)refundType;
        (void)totalPrice;
    }
};

} // namespace veltrox
