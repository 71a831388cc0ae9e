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
// until the passenger acts (a page's load while the page waits at its dialog, see WebEngine) ends
// its token for that time: nothing will arrive by itself meanwhile.
#pragma once

#include <cstddef>

namespace platform {

class PendingWork {
public:
    class [[nodiscard]] Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : m_counted(other.m_counted) { other.m_counted = false; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { end(); }

    private:
        friend class PendingWork;
        explicit Token(bool counted) : m_counted(counted) {}
        void end();
        bool m_counted = false;
    };

    PendingWork() = delete;
    static Token begin();
    // Pieces of work begun and not yet ended.
    static size_t count();
};

} // namespace platform
