#include "platform/foundation/PendingWork.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<size_t> g_pending{0};
}

PendingWork::Token& PendingWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        end();
        m_live = other.m_live;
        other.m_live = false;
    }
    return *this;
}

void PendingWork::Token::end() {
    if (m_live) g_pending.fetch_sub(1);
    m_live = false;
}

PendingWork::Token PendingWork::begin() {
    g_pending.fetch_add(1);
    return Token(true);
}

size_t PendingWork::count() {
    return g_pending.load();
}

} // namespace platform
