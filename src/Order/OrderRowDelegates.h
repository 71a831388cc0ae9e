// What the order pages' rows and sub-pages tell the page that opened them. Optional operations
// have empty defaults; rows and sub-pages hold their delegate weakly.
#pragma once

#include "Model/Receiver.h"

#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace veltrox {

// The submit row's button was tapped.
class SubmitCellDelegate {
public:
    virtual ~SubmitCellDelegate() = default;
    virtual void doSubmit() {}
};

// The + and − buttons of the price-and-count row.
class OrderInfoCellDelegate {
public:
    virtual ~OrderInfoCellDelegate() = default;
    virtual void addCount() {}
    virtual void reduceCount() {}
};

// The delivery chooser: the option at `index` of the list it was given was tapped.
class ChooseDeliveryDelegate {
public:
    virtual ~ChooseDeliveryDelegate() = default;
    virtual void chooseWithIndex(int64_t index) = 0;
};

// The contact-phone page: an accepted phone, trimmed.
class UpdateVirtualOrderPhoneNoDelegate {
public:
    virtual ~UpdateVirtualOrderPhoneNoDelegate() = default;
    virtual void updateVirtualOrderPhoneNo(const std::string& phone) { (void)phone; }
};

// The delivery-address list used as a picker: the receiver the user tapped.
class ConfirmOrderReceiverDelegate {
public:
    virtual ~ConfirmOrderReceiverDelegate() = default;
    virtual void updateReceiver(const Receiver& receiver) = 0;
};

// A screen that can serve as the receiver picker (the delivery-address list): the order
// confirmation hands it its delegate before the push.
class ConfirmOrderReceiverPicker {
public:
    virtual ~ConfirmOrderReceiverPicker() = default;
    virtual void setConfirmOrderReceiverDelegate(std::weak_ptr<ConfirmOrderReceiverDelegate> delegate) = 0;
};

// The two buttons of the action row; the page tells them apart by their titles.
class OrderActionDelegate {
public:
    virtual ~OrderActionDelegate() = default;
    virtual void tapLeft(platform::Button& button) { (void)button; }
    virtual void tapRight(platform::Button& button) { (void)button; }
};

// The one-line link row ("查看更多消费券") was tapped.
class SingleMiddleCellDelegate {
public:
    virtual ~SingleMiddleCellDelegate() = default;
    virtual void tapSingleMiddleCell() {}
};

// The delivery row's "延长收货时间" link was tapped.
class DeliveryMsgCellDelegate {
public:
    virtual ~DeliveryMsgCellDelegate() = default;
    virtual void extendTime() {}
};

// The receipt-extension dialog's two buttons.
class ExtendTimeDelegate {
public:
    virtual ~ExtendTimeDelegate() = default;
    virtual void sureExtendTime() {}
    virtual void cancel() {}
};

} // namespace veltrox
