// The way back from the after-sale screens to the order detail page they were opened from: the
// first screen from the stack's root that takes order changes (OrderChangeRecipient).
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

class OrderDetailReturn {
public:
    OrderDetailReturn() = delete;

    enum class MarkChanged { No, Yes };
    // Pops `navigation` back to the order detail page, marking the order changed first when asked
    // (the page then reloads it when it shows again). False (nothing popped) when the stack holds
    // no such page.
    static bool popToOrderDetail(platform::NavigationController& navigation, MarkChanged mark);
};

} // namespace veltrox
