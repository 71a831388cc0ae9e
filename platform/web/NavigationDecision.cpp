/*
 * Settles a yes-or-no answer once and passes it to a callback.
 */
#include "platform/web/NavigationDecision.h"

namespace platform {

std::shared_ptr<NavigationDecision> NavigationDecision::create(std::function<void(bool)> answer) {
    return std::shared_ptr<NavigationDecision>(new NavigationDecision(std::move(answer)));
}

NavigationDecision::~NavigationDecision() {
    if (isPending()) decide(false);
}

void NavigationDecision::decide(bool allow) {
    if (!isPending()) return;
    // State and callback are settled before the call, so answering again from inside it does
    // nothing.
    m_answer = allow ? Answer::Allowed : Answer::Refused;
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(allow);
}

} // namespace platform
