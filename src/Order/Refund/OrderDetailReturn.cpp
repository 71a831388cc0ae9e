/*
 * Finds the order page by what it can do, not by its class: the first screen in the stack that
 * casts to OrderChangeRecipient wins.
 */
#include "Order/Refund/OrderDetailReturn.h"

#include "Order/OrderChangeRecipient.h"

#include "platform/ui/NavigationController.h"

namespace veltrox {

bool OrderDetailReturn::popToOrderDetail(platform::NavigationController& navigation, MarkChanged mark) {
    // A copy: popping changes the stack.
    auto stack = navigation.viewControllers();
    for (const auto& screen : stack) {
        auto* recipient = dynamic_cast<OrderChangeRecipient*>(screen.get());
        if (!recipient) continue;
        // Marked before the pop, so the flag is already set when the page reappears.
        if (mark == MarkChanged::Yes) recipient->setOrderDidChange(true);
        navigation.popToViewController(screen, true);
        return true;
    }
    return false;
}

} // namespace veltrox
