// What the news tab's page container reports: a page became current, and the bar's selection to
// follow a swipe.
#pragma once

#include <cstdint>

namespace veltrox {

class NewsMainScrollViewDelegate {
public:
    virtual ~NewsMainScrollViewDelegate() = default;
    virtual void updateNews(int32_t pageIndex) = 0;
    virtual void updateTopView(int32_t buttonTag) = 0;
};

} // namespace veltrox
