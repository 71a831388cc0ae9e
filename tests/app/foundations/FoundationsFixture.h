// A fresh sandbox and bundle folder per test, the main loop on a manual clock and the local time
// zone fixed at China Standard Time, so date stamps are the same on every machine.
#pragma once

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrox::test {

class FoundationsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // 2026-12-14 17:00:00 in China Standard Time.
    static constexpr platform::TimeInterval kStart = 1797238800.0;

    std::string documents() const;
    std::string bundle() const { return m_root + "/bundle"; }
    platform::ManualClock& clock() { return env.clock(); }
    static std::string readText(const std::string& path);
    static void writeText(const std::string& path, const std::string& text);

    platform::test::TestEnvironment env{kStart};

private:
    std::string m_root;
    std::string m_savedTz;
    bool m_hadTz = false;
};

} // namespace veltrox::test
