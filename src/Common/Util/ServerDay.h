// Days as the servers write them in their lists: "yyyy-MM-dd" or "yyyyMMdd", alone or with a time of
// day after them ("2026-12-14 08:30:00", "20261214083000", ...), read in the phone's zone.
//
//     if (ServerDay::isToday(newest.date)) WiFiUtil::setPlusWiFiTimeForDay(seconds);
#pragma once

#include <string_view>

namespace veltrox {

class ServerDay {
public:
    ServerDay() = delete;

    // Whether the day is today by the phone's clock and zone. A text that cannot be read as a day
    // counts as today: the entry it dates is then taken as the newest, today's.
    static bool isToday(std::string_view day);
};

} // namespace veltrox
