// The arithmetic of a free-time grant, apart from any screen: the minutes the tab shows, today's
// online minutes read from the day record, and the recomputation of a stored grant after the app
// was away (background, restart, a grant obtained in the browser).
//
// The stored grant is the user defaults' "wifiTimeSum" (seconds granted), "wifiTime" (the moment
// of the grant) and "backTime" (the seconds left at the last count).
//
//     auto resumed = WiFiGrant::resume(granted, grantedAt, now, backTime);
//     if (resumed && resumed->remaining > 0) ... countdown from resumed->remaining ...
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/PlistValue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace veltrox {

class WiFiGrant {
public:
    WiFiGrant() = delete;

    // Seconds as the tab shows minutes: taken up to the next whole minute (61 s shows 2, 60 s shows
    // 1), never below 0 (the minutes until an extension of a grant under 300 s show 0).
    static int32_t minutesShown(int64_t seconds);
    // The day record's online seconds ("time") in whole minutes, truncated; 0 without a record or a
    // "time". With `today` given, a record of another day also counts 0.
    static int32_t recordMinutes(const std::optional<platform::PlistValue::Dictionary>& record,
                                 const std::optional<std::string>& today = std::nullopt);

    // A number as the server or the user defaults hold it (text or number) read as an integer: the
    // number at the start of a text, a real truncated, anything else 0. Saturates at the 64-bit limits.
    static int64_t integerValue(const nlohmann::json& value);
    static std::optional<int64_t> integerValue(const std::optional<platform::PlistValue>& value);

    // Every count of seconds the tab keeps or shows (a grant, the seconds left, today's time) is
    // bounded once, where it is read: below 0 counts 0, beyond the 32-bit range 2147483647 (over
    // 68 years). The value bounded is the one stored and the one counted down.
    static int32_t boundedSeconds(int64_t seconds);
    // A grant reply's "time" in seconds: its integerValue, bounded.
    static int32_t grantedSeconds(const nlohmann::json& time);
    // A usage row's "totalTime" (minutes, as text) in seconds, bounded.
    static int32_t usageSeconds(const std::string& minutes);

    // Texts longer than this are not kept as they came: no number the tab reads needs more.
    static constexpr size_t kLongestText = 64;
    // The grant reply's "time" in the form the user defaults keep ("userWiFiTime"): a text stays text
    // and a number a number, as received; a text longer than kLongestText is kept as the decimal
    // text of its seconds. Anything else (null, true/false, a list, an object) is no time: nothing.
    static std::optional<platform::PlistValue> storedValue(const nlohmann::json& time);
    // Stores the grant of `time` that arrived at `now` in the standard defaults and synchronises:
    // "wifiTimeSum" the granted seconds ("%d"), "wifiTime" `now`, "userWiFiTime" as storedValue()
    // keeps it (removed when it keeps nothing), "canRemind" "1"; a grant from the browser also
    // "backTime" the granted seconds and "fromWebWifi" "1", for the tab to take it over. Answers the
    // granted seconds, the value the tab counts down.
    enum class From { Tab, Browser };
    static int32_t store(const nlohmann::json& time, platform::TimeInterval now, From from);

    struct Resumed {
        int32_t remaining; // seconds left; 0 when the grant ran out while the app was away
        int64_t credit;    // seconds to add to today's online time (never negative)
    };
    // The state of a stored grant of `granted` seconds made at `grantedAt`, seen at `now`; nothing
    // when there is no grant to resume (none stored, below 1 second, or without its moment). `backTime` is
    // the count left at the last write, when one is stored. NOTE: a clock set back (grant in the future)
    // counts as no time elapsed, and the credit is never negative: leaving and returning never takes online
    // time away from the day.
    static std::optional<Resumed> resume(std::optional<int64_t> granted,
                                         std::optional<platform::TimeInterval> grantedAt,
                                         platform::TimeInterval now, std::optional<int64_t> backTime);
};

} // namespace veltrox
