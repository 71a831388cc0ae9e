/*
 * A second thread sleeps on a condition variable while the test callbacks set and clear a deadline
 * under the shared mutex, and each change wakes it to look at the state again.
 */
#include "tests/support/CaseWatchdog.h"

#include <cstdio>
#include <cstdlib>

namespace platform::test {

CaseWatchdog::CaseWatchdog(double limit) : m_limit(limit) {
    if (limit > 0) m_thread = std::thread([this] { watch(); });
}

// The join keeps the mutex and the other members alive until watch() has returned.
CaseWatchdog::~CaseWatchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CaseWatchdog::OnTestStart(const testing::TestInfo& info) {
    {
        std::lock_guard lock(m_mutex);
        m_case = std::string(info.test_suite_name()) + "." + info.name();
        m_deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(m_limit);
    }
    m_changed.notify_all();
}

void CaseWatchdog::OnTestEnd(const testing::TestInfo&) {
    {
        std::lock_guard lock(m_mutex);
        m_deadline.reset();
    }
    m_changed.notify_all();
}

void CaseWatchdog::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Between cases there is no deadline, so the wait has no time limit; the loop then checks
        // m_stopping again.
        if (!m_deadline) {
            m_changed.wait(lock);
            continue;
        }
        // The wait gives up the mutex, so a case may end, or the next one move the deadline, just
        // as the time runs out. Hence both are checked again before aborting.
        if (m_changed.wait_until(lock, *m_deadline) == std::cv_status::timeout && m_deadline &&
            std::chrono::steady_clock::now() >= *m_deadline) {
            std::fprintf(stderr, "\n[ TIMEOUT  ] %s did not finish within %g s\n", m_case.c_str(),
                         m_limit.count());
            std::fflush(stderr);
            std::abort();
        }
    }
}

} // namespace platform::test
