// What a test of the foundations stands on, held by its fixture: the shared test environment
// (manual clock, fresh sandbox) plus a bundle folder of the test's own, and the local time zone
// fixed at China Standard Time so date stamps are the same on every machine. Both are put back
// when it goes.
#pragma once

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrox::test {

class Foundations {
public:
    // 2026-12-14 17:00:00 in China Standard Time.
    static constexpr platform::TimeInterval kStart = 1797238800.0;

    Foundations();
    ~Foundations();
    Foundations(const Foundations&) = delete;
    Foundations& operator=(const Foundations&) = delete;

    platform::test::TestEnvironment env{kStart};

    std::string documents() const;
    // The test's own (initially empty) bundle, and the bundle the build made.
    std::string bundle() const;
    const std::string& builtBundle() const { return m_builtBundle; }
    platform::ManualClock& clock() { return env.clock(); }
    static std::string readText(const std::string& path);
    static void writeText(const std::string& path, const std::string& text);

private:
    std::string m_builtBundle;
    std::string m_savedTz;
    bool m_hadTz = false;
};

} // namespace veltrox::test
