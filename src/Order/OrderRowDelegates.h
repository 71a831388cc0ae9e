// What the order pages' rows and sub-pages tell the page that opened them. Optional operations
// have empty defaults; rows and sub-pages hold their delegate weakly.
#pragma once

#include "Model/Receiver.h"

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

} // namespace veltrox
