// What the refund screens' rows and sub-pages tell the page that shows them. Optional operations
// have empty defaults; rows and sub-pages hold their delegate weakly.
#pragma once

#include <cstdint>

namespace veltrox {

// The reason row was tapped: the page opens its reason chooser.
class RefundReasonCellDelegate {
public:
    virtual ~RefundReasonCellDelegate() = default;
    virtual void chooseReason() {}
};

// The button of photo slot 1, 2 or 3 was tapped.
class ChooseImageDelegate {
public:
    virtual ~ChooseImageDelegate() = default;
    virtual void chooseImage01() {}
    virtual void chooseImage02() {}
    virtual void chooseImage03() {}
};

// The carrier list: the carrier at `index` of the list it was given was tapped.
class DeliveryChooseDelegate {
public:
    virtual ~DeliveryChooseDelegate() = default;
    virtual void deliveryChooseWithIndex(int64_t index) { (void)index; }
};

} // namespace veltrox
