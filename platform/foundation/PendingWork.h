// Work in flight off the main run loop (a request on the network thread, its reply on the way
// through a queue), counted so that a test can wait until nothing is pending instead of waiting a
// fixed time. A Token counts as one piece of work for as long as it lives; it is thread-safe and
// may be moved to the thread or queue that finishes the work.
//
//     m_pending = PendingWork::begin();          // the request is queued
//     ...
//     m_pending = {};                            // its reply has been handed on (or it was cancelled)
//
// Whoever hands the result to the main loop posts it before the token ends, so that "no pending
// work and no posted task" means that nothing more will arrive by itself. Work that stands still
// until the passenger acts (a page stopped at its own dialog) is taken out of the count for that
// time with awaitPassenger(): nothing will arrive by itself meanwhile.
#pragma once

#include <cstddef>

namespace platform {

class PendingWork {
public:
    class [[nodiscard]] Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : m_weight(other.m_weight) { other.m_weight = 0; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { end(); }

    private:
        friend class PendingWork;
        explicit Token(int weight) : m_weight(weight) {}
        void end();
        int m_weight = 0; // what the token adds to the count while it lives
    };

    PendingWork() = delete;
    static Token begin();
    // One piece of work begun elsewhere now waits on the passenger: for the token's life it leaves
    // the count.
    static Token awaitPassenger();
    // Pieces of work begun and not yet ended, less those waiting on the passenger (never below 0).
    static size_t count();
};

} // namespace platform
