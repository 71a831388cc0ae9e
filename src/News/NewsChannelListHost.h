// What one news channel's list (NewsChannelList) asks of the tab that holds it. Main thread, only
// while the tab lives.
#pragma once

#include "Model/NewsInfo.h"
#include "News/NewsAdRotation.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"

#include <cstddef>
#include <string>

namespace veltrox {

class NewsChannelList;
class SearchBarCell;
class TopImgCell;

class NewsChannelListHost {
public:
    virtual ~NewsChannelListHost() = default;

    // Rows. Whether the item was read (the title greys); the search row's and the carousel's taps
    // go to the tab; an advert row showed `shown`.
    virtual bool newsChannelReadMark(const std::string& newsId) = 0;
    virtual void newsChannelWireSearchBar(SearchBarCell& cell) = 0;
    virtual void newsChannelWireCarousel(TopImgCell& cell) = 0;
    virtual void newsChannelAdvertShown(const NewsInfo& item, const NewsAdRotation::Shown& shown) = 0;
    // A tap on an item's row.
    virtual void newsChannelOpen(NewsChannelList& channel, NewsInfo& item, platform::IndexPath path) = 0;

    // Loading: the pull-to-refresh header and the load-more footer.
    virtual void newsChannelPulled(size_t page) = 0;
    virtual void newsChannelWantsMore(size_t page) = 0;

    // Scrolling: the search row above every list shows and hides for the whole tab.
    virtual void newsChannelWillBeginDragging(platform::ScrollView& table) = 0;
    virtual void newsChannelDidScroll(platform::ScrollView& table) = 0;
    virtual void newsChannelDidEndDragging(platform::ScrollView& table) = 0;
};

} // namespace veltrox
