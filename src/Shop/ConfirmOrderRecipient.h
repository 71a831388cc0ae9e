// A screen that takes the purchase the goods page hands on: the order confirmation. The goods page
// makes a fresh record for every purchase and gives it to the screen before pushing it; the screen
// keeps it (and the chosen count in it) for its life.
#pragma once

#include "Model/ConfirmOrder.h"

#include <memory>

namespace veltrox {

class ConfirmOrderRecipient {
public:
    virtual ~ConfirmOrderRecipient() = default;
    virtual void setConfrimOrder(std::shared_ptr<ConfirmOrder> order) = 0;
};

} // namespace veltrox
