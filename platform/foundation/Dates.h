// Date formatting and parsing with the phone OS's date patterns (ICU/CLDR pattern letters):
// "yyyy-MM-dd HH:mm:ss", "[yyyy-MM-dd HH-mm-ss]" (brackets are literal), "yyyy年MM月dd日",
// "MM-dd HH:mm", "YYYYMMdd", ...
//
// NOTE: "YYYY" is the week-based year, not the calendar year. It follows the locale's week rules
// (zh_CN: weeks start on Monday and week 1 is the week holding 1 January), so around New Year it
// can differ from "yyyy": 2026-12-28 formats as "20271228" with "YYYYMMdd".
//
// Times are TimeInterval (seconds since 1970). The time zone is the device's (TZ, else the system
// setting) unless one is given; the locale is the device's region ("zh_CN") unless one is given.
// The device's zone is detected once and again whenever TZ names another zone; with TZ unset, a
// change of the system setting is seen at the next start. A Dates object is thread-safe.
//
//     Dates stamp("[yyyy-MM-dd HH-mm-ss]");
//     std::string text = stamp.stringFromDate(now);
//     std::optional<TimeInterval> t = Dates::parse("2026-12-14 09", "yyyy-MM-dd HH");
#pragma once

#include "platform/foundation/Clock.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Dates {
public:
    // `locale` is an ICU locale id ("zh_CN", "en_US_POSIX"); empty means the device's
    // (Device::localeIdentifier()). `timeZone` is an Olson name ("Asia/Shanghai", "UTC"); empty
    // means the device's zone.
    explicit Dates(std::string pattern, std::string locale = {}, std::string timeZone = {});
    ~Dates();
    Dates(const Dates&) = delete;
    Dates& operator=(const Dates&) = delete;

    const std::string& pattern() const { return m_pattern; }
    // False when ICU refused the pattern, locale or zone: then nothing formats or parses.
    bool isValid() const { return m_impl != nullptr; }

    std::string stringFromDate(TimeInterval time) const;
    // The whole text must match the pattern (no lenient guessing); nullopt otherwise.
    std::optional<TimeInterval> dateFromString(std::string_view text) const;

    // One-off helpers in the device's locale and zone. They reuse the calling thread's formatter
    // for the pattern, made again when the device's locale or zone has changed since.
    static std::string format(TimeInterval time, const std::string& pattern);
    static std::optional<TimeInterval> parse(std::string_view text, const std::string& pattern);

private:
    static const Dates& shared(const std::string& pattern);

    std::string m_pattern;
    struct Impl; // the ICU formatter
    mutable std::mutex m_mutex;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
