// What a screen remembers of the creative it last took from one advert slot: the page a tap opens,
// the advert id the statistics count, the title and the picture or video address (also the picture
// a share of the page offers). A field keeps its earlier value when the new creative lacks it.
#pragma once

#include <string>

namespace veltrox {

struct AdvertSlotFields {
    std::string url;
    std::string advId;
    std::string title;
    std::string img;
};

} // namespace veltrox
