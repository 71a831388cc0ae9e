// The update time the content server gave each news channel's last first page, kept in the user
// default "updateTime" by channel id; the next first page sends it back and the reply then counts
// the items that are new since.
#pragma once

#include <string>

namespace veltrox {

struct NewsUpdateTimes {
    // The channel's time, "" when none was kept.
    static std::string of(const std::string& columnId);
    // Keeps `updateTime` for the channel; an empty time keeps the one there was.
    static void keep(const std::string& columnId, const std::string& updateTime);
};

} // namespace veltrox
