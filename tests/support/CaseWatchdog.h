// Aborts the test program when one case runs longer than its time limit, after printing the case's
// name. CTest runs a whole suite in one process, so its own time-out could only name the suite;
// this names the case that hung. Installed by tests/TestMain.cpp.
//
//     testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog(120.0));
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform::test {

class CaseWatchdog : public testing::EmptyTestEventListener {
public:
    // `limit` is in real seconds; zero or less turns the watchdog off.
    explicit CaseWatchdog(double limit);
    ~CaseWatchdog() override;
    CaseWatchdog(const CaseWatchdog&) = delete;
    CaseWatchdog& operator=(const CaseWatchdog&) = delete;

    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    void watch();

    std::chrono::duration<double> m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::string m_case;
    bool m_stopping = false;
    std::thread m_thread; // last: started once the members it reads exist
};

} // namespace platform::test
