/*
 * Keeps one atomic process-wide count, raised by begin() and lowered once by each counted token.
 */
#include "platform/foundation/PendingWork.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<size_t> g_pending{0};
}

PendingWork::Token& PendingWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // Ends the work held so far first; otherwise its count would never be lowered.
        end();
        m_counted = other.m_counted;
        other.m_counted = false;
    }
    return *this;
}

void PendingWork::Token::end() {
    if (m_counted) g_pending.fetch_sub(1);
    m_counted = false;
}

PendingWork::Token PendingWork::begin() {
    g_pending.fetch_add(1);
    return Token(true);
}

size_t PendingWork::count() {
    return g_pending.load();
}

} // namespace platform
