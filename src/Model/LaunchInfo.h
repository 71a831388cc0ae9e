// The launch advert: the picture the launch scene shows and the page a tap opens (none when
// `jumpUrl` is empty). Every field is empty when no advert is current.
#pragma once

#include <string>

namespace veltrox {

struct LaunchInfo {
    std::string advId; // counted as "advView" and "advClick"
    std::string url;
    std::string jumpUrl;
};

} // namespace veltrox
