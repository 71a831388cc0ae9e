// A list of the user's orders as the order detail sees it: the detail page that loaded an order
// tells the list that opened it what the order now is, so that the order's row shows what a change
// made on the way (a refund applied for, a receipt confirmed, a cancel) without a pull. Which orders
// each list holds still changes only with a pull.
#pragma once

#include "Model/OrderDetail.h"

namespace veltrox {

class OrderListRecipient {
public:
    virtual ~OrderListRecipient() = default;
    // `order` as the server has just given it; rows of another order number are left alone.
    virtual void orderDidLoad(const OrderDetail& order) = 0;
};

} // namespace veltrox
