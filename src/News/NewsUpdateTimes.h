// The update time the content server gave each news channel's last first page, kept in the user
// default "updateTime" by channel id; the next first page sends it back and the reply then counts
// the items that are new since.
#pragma once

#include <cstddef>
#include <string>

namespace veltrox {

struct NewsUpdateTimes {
    // An update time is a short text (a date and time, or a number of milliseconds), a channel id a
    // short one too: longer ones are not kept, since every save of the defaults rewrites them.
    static constexpr size_t kLongestUpdateTime = 64;
    static constexpr size_t kLongestColumnId = 64;

    // The channel's time, "" when none was kept.
    static std::string of(const std::string& columnId);
    // Keeps `updateTime` for the channel; an empty time, or one or a channel id past its bound, keeps
    // the one there was.
    static void keep(const std::string& columnId, const std::string& updateTime);
};

} // namespace veltrox
