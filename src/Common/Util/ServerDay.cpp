#include "Common/Util/ServerDay.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

#include <string>

namespace veltrox {

namespace {

// The forms a server writes a day in: a date alone, or with a time of day after it.
constexpr const char* kPatterns[] = {
    "yyyy-MM-dd",
    "yyyy-MM-dd HH:mm",
    "yyyy-MM-dd HH:mm:ss",
    "yyyy-MM-dd HH:mm:ss.SSS",
    "yyyy-MM-dd'T'HH:mm",
    "yyyy-MM-dd'T'HH:mm:ss",
    "yyyyMMdd",
    "yyyyMMddHHmm",
    "yyyyMMddHHmmss",
    "yyyyMMdd HH:mm",
    "yyyyMMdd HH:mm:ss",
    "yyyyMMdd HHmmss",
};

} // namespace

bool ServerDay::isToday(std::string_view day) {
    const std::string text = platform::Text::trimWhitespaceAndNewlines(day);
    if (text.empty()) return true;
    for (const char* pattern : kPatterns) {
        if (auto time = platform::Dates::parse(text, pattern)) {
            const platform::TimeInterval now = platform::RunLoop::main().now();
            return platform::Dates::format(*time, "yyyy-MM-dd") == platform::Dates::format(now, "yyyy-MM-dd");
        }
    }
    return true;
}

} // namespace veltrox
