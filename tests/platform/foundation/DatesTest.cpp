/*
 * Checks formatting and parsing of dates by pattern, locale and time zone, both through a Dates
 * object and through the static helpers, which follow the device's current zone and locale. Most
 * cases work from one fixed moment, kMonday, and hold a ZoneGuard while they run, because the
 * expected texts depend on the zone. The helpers reuse formatters, so several cases look for
 * answers left over from an earlier moment, zone, locale or thread.
 */
#include "platform/foundation/Dates.h"
#include "platform/foundation/SimulatedDevice.h"
#include "tests/support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// 2026-12-14 09:00:05 UTC = 17:00:05 in Shanghai.
constexpr TimeInterval kMonday = 1797238805.0;

// Midnight of the given day in the device's zone, so it is Shanghai's only while the caller holds
// a ZoneGuard for it. The pattern has single letters because to_string() does not pad: 1 January
// 2027 is read from "2027-1-1". The day must exist, as the parsed value is taken unchecked.
TimeInterval shanghai(int year, int month, int day) {
    return *Dates::parse(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day),
                         "yyyy-M-d");
}

} // namespace

TEST(Dates, FormatsTheAppsPatterns) {
    platform::test::ZoneGuard zone("Asia/Shanghai");
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-12-14 17:00:05"},
        {"[yyyy-MM-dd HH-mm-ss]", "[2026-12-14 17-00-05]"},
        {"yyyy-MM-dd", "2026-12-14"},
        {"yyyy-MM-dd HH", "2026-12-14 17"},
        {"MM-dd HH:mm", "12-14 17:00"},
        {"HH:mm", "17:00"},
        {"yyyy年MM月dd日", "2026年12月14日"},
        {"YYYYMMdd", "20261214"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dates::format(kMonday, c.pattern), c.expected) << c.pattern;
    // Ten characters of date, a space, eight of time and the two brackets make 21.
    EXPECT_EQ(Dates::format(kMonday, "[yyyy-MM-dd HH-mm-ss]").size(), 21u);
}

TEST(Dates, OneFormatterGivesEachMomentItsOwnSecondWhicheverCameBefore) {
    // One formatter, moving back and forth across second boundaries (before 1970 too), and with a
    // pattern that shows milliseconds: each answer is what a fresh formatter gives.
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "HH:mm:ss.SSS"}) {
        // Made once per pattern, outside the inner loop, so that anything it keeps from one moment
        // is still there for the next.
        Dates formatter(pattern, "zh_CN", "Asia/Shanghai");
        // The moments sit on both sides of second boundaries. Those before 1970 matter because
        // rounding must go down: -0.5 belongs to second -1, while cutting off the fraction would
        // give second 0.
        for (TimeInterval time : {kMonday, kMonday + 0.999, kMonday + 1.0, kMonday + 0.5, kMonday - 0.001,
                                  kMonday, -0.5, -1.0, -1.001, -0.001, 0.0, 59.9999, 60.0})
            EXPECT_EQ(formatter.stringFromDate(time),
                      Dates(pattern, "zh_CN", "Asia/Shanghai").stringFromDate(time))
                << pattern << " at " << std::to_string(time);
    }
}

TEST(Dates, WeekBasedYearAtTheYearBoundary) {
    // In zh_CN weeks start on Monday and week 1 is the week holding 1 January (CLDR minDays 1).
    // 1 January 2027 is a Friday, so week 1 of 2027 runs Monday 2026-12-28 to Sunday 2027-01-03:
    // "YYYY" of 2026-12-28 is 2027 while "yyyy" is 2026. Sunday 2026-12-27 is still in 2026's
    // last week. (With Sunday-first weeks the 28th would fall in week 1 of 2027 just the same.)
    platform::test::ZoneGuard zone("Asia/Shanghai");
    EXPECT_EQ(Dates::format(shanghai(2026, 12, 27), "YYYYMMdd"), "20261227");
    EXPECT_EQ(Dates::format(shanghai(2026, 12, 28), "YYYYMMdd"), "20271228");
    EXPECT_EQ(Dates::format(shanghai(2026, 12, 28), "yyyyMMdd"), "20261228");
    EXPECT_EQ(Dates::format(shanghai(2027, 1, 1), "YYYYMMdd"), "20270101");
    // A locale with ISO rules (minDays 4) keeps the 28th in week 53 of 2026.
    EXPECT_EQ(Dates(std::string("YYYYMMdd"), "de_DE").stringFromDate(shanghai(2026, 12, 28)), "20261228");
}

TEST(Dates, UsesTheDeviceTimeZoneUnlessOneIsGiven) {
    {
        platform::test::ZoneGuard zone("UTC");
        EXPECT_EQ(Dates::format(kMonday, "yyyy-MM-dd HH:mm:ss"), "2026-12-14 09:00:05");
        // A zone given to the formatter wins over the device's: the guard says UTC, yet 09:00
        // comes out as 17:00.
        EXPECT_EQ(Dates("HH:mm", "zh_CN", "Asia/Shanghai").stringFromDate(kMonday), "17:00");
    }
    platform::test::ZoneGuard zone("America/New_York");
    EXPECT_EQ(Dates::format(kMonday, "yyyy-MM-dd HH:mm:ss"), "2026-12-14 04:00:05");
}

TEST(Dates, TheOneOffHelpersFollowEveryChangeOfTheDevicesZoneAndLocale) {
    // They reuse a formatter per pattern: each change must still be seen at the next call, also
    // when a zone comes back after another.
    struct Case {
        const char* zone;
        const char* locale;
        const char* expected;
    };
    // Each row changes either the zone or the locale, never both, so a formatter kept too long
    // shows up in the row that made it stale. The sixth row repeats the first after other settings
    // have been in use.
    const Case cases[] = {
        {"UTC", "zh_CN", "2026-12-14 09:00 星期一"},
        {"Asia/Shanghai", "zh_CN", "2026-12-14 17:00 星期一"},
        {"America/New_York", "zh_CN", "2026-12-14 04:00 星期一"},
        {"America/New_York", "en_US", "2026-12-14 04:00 Monday"},
        {"UTC", "en_US", "2026-12-14 09:00 Monday"},
        {"UTC", "zh_CN", "2026-12-14 09:00 星期一"},
        {"Pacific/Kiritimati", "zh_CN", "2026-12-14 23:00 星期一"},
    };
    for (const Case& c : cases) {
        platform::test::ZoneGuard zone(c.zone);
        SimulatedDevice::setLocaleIdentifier(c.locale);
        EXPECT_EQ(Dates::format(kMonday, "yyyy-MM-dd HH:mm EEEE"), c.expected) << c.zone << " " << c.locale;
        // The pattern has no seconds, so the 5 seconds of kMonday are lost and the parse gives
        // 09:00:00 UTC.
        EXPECT_EQ(Dates::parse(c.expected, "yyyy-MM-dd HH:mm EEEE"), kMonday - 5)
            << c.zone << " " << c.locale;
    }
    // The guards cover only the zone; the locale has to be put back here.
    SimulatedDevice::resetForTesting();
}

TEST(Dates, TheOneOffHelpersGiveEachThreadTheSameAnswers) {
    platform::test::ZoneGuard zone("Asia/Shanghai");
    // Both vectors get their full size before a thread starts, and each thread writes only its own
    // element, so no lock is needed as long as they do not grow.
    std::vector<std::string> stamps(5);
    std::vector<std::optional<TimeInterval>> parsed(5);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < stamps.size(); ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; n < 200; ++n) {
                // Each thread formats a second of its own, so an answer mixed up between threads
                // shows. Five threads cover seconds 05 to 09; a sixth would reach 10, which the
                // "0" in the expected text below does not allow for.
                stamps[i] = Dates::format(kMonday + double(i), "[yyyy-MM-dd HH-mm-ss]");
                parsed[i] = Dates::parse(stamps[i], "[yyyy-MM-dd HH-mm-ss]");
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_EQ(stamps[i], "[2026-12-14 17-00-0" + std::to_string(5 + i) + "]");
        EXPECT_EQ(parsed[i], kMonday + double(i));
    }
}

TEST(Dates, ParsesWholeTextsOnly) {
    platform::test::ZoneGuard zone("Asia/Shanghai");
    EXPECT_EQ(Dates::parse("2026-12-14 17:00:05", "yyyy-MM-dd HH:mm:ss"), kMonday);
    // Fields the pattern leaves out count as zero: 17:00:00, five seconds before kMonday.
    EXPECT_EQ(Dates::parse("2026-12-14 17", "yyyy-MM-dd HH"), kMonday - 5);
    EXPECT_EQ(Dates::parse("[2026-12-14 17-00-05]", "[yyyy-MM-dd HH-mm-ss]"), kMonday);
    // The last two have the right shape but name days that do not exist; they are refused, not
    // carried over into the next year or month.
    const char* bad[] = {"",        "2026-12-14",          "2026-12-14 17:00:05 trailing",
                         "garbage", "2026-13-01 00:00:00", "2026-02-30 00:00:00"};
    for (const char* text : bad)
        EXPECT_EQ(Dates::parse(text, "yyyy-MM-dd HH:mm:ss"), std::nullopt) << text;
}

TEST(Dates, FormatThenParseGivesTheSameSecond) {
    platform::test::ZoneGuard zone("Asia/Shanghai");
    Dates formatter("yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(formatter.isValid());
    // Whole seconds only, since the pattern shows no fractions. In UTC the second is the leap day
    // 2000-02-29 and the last is the final second of 2099.
    for (TimeInterval t : {0.0, 951782400.0, kMonday, 4102444799.0})
        EXPECT_EQ(formatter.dateFromString(formatter.stringFromDate(t)), t);
}

TEST(Dates, AnUnknownTimeZoneMakesAnInvalidFormatter) {
    // A bad zone does not throw: the formatter reports itself invalid, formats to an empty string
    // and parses to nullopt.
    Dates formatter("yyyy", "zh_CN", "Nowhere/Atlantis");
    EXPECT_FALSE(formatter.isValid());
    EXPECT_EQ(formatter.stringFromDate(kMonday), "");
    EXPECT_EQ(formatter.dateFromString("2026"), std::nullopt);
}
