// Captures platform::Log for its lifetime, so a test can check what was warned about:
//
//     LogCapture log;
//     board->instantiateViewControllerWithIdentifier("nope");
//     EXPECT_TRUE(log.contains("no scene \"nope\""));
#pragma once

#include "platform/foundation/Log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::test {

class LogCapture {
public:
    LogCapture() {
        m_previous = Log::setSink([lines = m_lines](LogLevel level, std::string_view message) {
            lines->push_back((level == LogLevel::Error ? "error: " : "warning: ") + std::string(message));
        });
    }
    ~LogCapture() { Log::setSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line logged so far ("warning: ..." or "error: ...").
    const std::vector<std::string>& lines() const { return *m_lines; }
    bool contains(const std::string& text) const {
        return std::ranges::any_of(*m_lines,
                                   [&](const auto& line) { return line.find(text) != std::string::npos; });
    }

private:
    std::shared_ptr<std::vector<std::string>> m_lines = std::make_shared<std::vector<std::string>>();
    Log::Sink m_previous;
};

} // namespace platform::test
