#include "platform/foundation/PendingWork.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<long> g_pending{0};
}

PendingWork::Token& PendingWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        end();
        m_weight = other.m_weight;
        other.m_weight = 0;
    }
    return *this;
}

void PendingWork::Token::end() {
    if (m_weight) g_pending.fetch_sub(m_weight);
    m_weight = 0;
}

PendingWork::Token PendingWork::begin() {
    g_pending.fetch_add(1);
    return Token(1);
}

PendingWork::Token PendingWork::awaitPassenger() {
    g_pending.fetch_sub(1);
    return Token(-1);
}

size_t PendingWork::count() {
    const long pending = g_pending.load();
    return pending > 0 ? size_t(pending) : 0;
}

} // namespace platform
