// Sets the process's time zone (TZ) for its life and puts back the one before. The default is the
// device zone the app's dates are read in, Asia/Shanghai.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platform::test {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone = "Asia/Shanghai") {
        if (const char* before = std::getenv("TZ")) m_before = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (m_before)
            ::setenv("TZ", m_before->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> m_before;
};

} // namespace platform::test
