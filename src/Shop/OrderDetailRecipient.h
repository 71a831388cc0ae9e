// A screen that shows one order, given its number: the order detail ("orderDetailController"), or
// the draw of a lottery order ("lotteryResultController"). The buy-success page finds the one it
// needs by its scene id and hands it the order it has just made before pushing it.
#pragma once

#include <string>

namespace veltrox {

class OrderDetailRecipient {
public:
    virtual ~OrderDetailRecipient() = default;
    virtual void setOrderSn(const std::string& orderSn) = 0;
};

} // namespace veltrox
