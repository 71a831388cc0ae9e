// The order detail page as the after-sale screens see it: a screen that changed the order (a refund
// applied for, a return sent) marks it, and the page reloads the order when it appears again. The
// screens find it in the navigation stack by this interface.
#pragma once

namespace veltrox {

class OrderChangeRecipient {
public:
    virtual ~OrderChangeRecipient() = default;
    virtual void setOrderDidChange(bool changed) = 0;
};

} // namespace veltrox
