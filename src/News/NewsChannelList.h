// One news channel's list in the news tab: the channel's items, the data source and delegate of its
// table, its paging and its rows' heights. The tab (NewsController) holds one per news page and
// only sends the requests; what a reply does to the list is decided here.
//
// Paging follows the one paging rule (Common/Views/Paging): the tab asks the list for each page it
// requests and hands the reply back with what it asked. A pull asked later drops the replies to
// every page asked before it, and a next page is appended only while the list still ends at the
// item it was asked after (two taps on "more" add one page). The list has more while it holds
// fewer items than the channel counts, and an empty list has none.
//
// Rows: section 0 is the search row; section 1 the carousel (when the channel has one) and then the
// items. Every row but a text post has the height of its template (NewsRow), known before it is
// drawn; a text post is measured once, as it first shows, and is then as high as that measure.
//
//     auto channel = NewsChannelList::create(page, table, self<NewsController>());
//     request.ask = channel->askFirst();      // a pull: sent with the request
//     channel->apply(request.ask, reply.titleList); // in the reply
#pragma once

#include "Common/Views/Paging.h"
#include "Model/TitleList.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsCell;
class NewsChannelListHost;

class NewsChannelList : public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public std::enable_shared_from_this<NewsChannelList> {
public:
    // Becomes `table`'s data source and delegate and gives it its cells, header and footer.
    static std::shared_ptr<NewsChannelList> create(size_t page,
                                                   const std::shared_ptr<platform::TableView>& table,
                                                   std::weak_ptr<NewsChannelListHost> host);

    size_t page() const { return m_page; }
    std::shared_ptr<platform::TableView> table() const { return m_table.lock(); }
    const TitleList& list() const { return m_list; }
    TitleList& list() { return m_list; }

    // ---- Paging
    // A first page asked: replies to every page asked before it are dropped from now on.
    Paging::Ask askFirst() { return m_paging.first(); }
    // The page after the item `lastId` asked.
    Paging::Ask askAfter(std::string lastId) const { return m_paging.after(std::move(lastId)); }
    // The reply to `ask`: a first page becomes the list, a next page extends it; false, changing
    // nothing, when the paging rule drops it (asked before a later pull, or a second "more").
    bool apply(const Paging::Ask& ask, const TitleList& reply);
    bool hasMore() const;
    // Where a next page goes on from: the last item's id.
    std::string lastId() const;
    // A first page was asked at `now`; stale when never filled or asked more than `interval` ago.
    void markAsked(platform::TimeInterval now) { m_askedAt = now; }
    bool isStale(platform::TimeInterval now, platform::TimeInterval interval) const;
    // Holds a carousel or an item (the page is drawn on white, not grey).
    bool isFilled() const { return !m_list.topList.empty() || !m_list.newsList.empty(); }

    // ---- Rows
    NewsInfo* itemAt(platform::IndexPath path);
    std::vector<platform::IndexPath> advertRows() const;
    // The picture of text post `newsId` arrived at `imageHeight`: its row is measured again and,
    // when its height changed, drawn again once the current drawing is over.
    void textPostImageArrived(const std::string& newsId, double imageHeight);

    // ---- platform::TableViewDataSource, platform::TableViewDelegate
    int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    int tableView_numberOfRowsInSection(platform::TableView& table, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_estimatedHeightForRowAtIndexPath(platform::TableView& table,
                                                      platform::IndexPath path) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& table) override;
    void scrollViewDidScroll(platform::ScrollView& table) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView& table, bool decelerate) override;

protected:
    NewsChannelList(size_t page, std::weak_ptr<platform::TableView> table,
                    std::weak_ptr<NewsChannelListHost> host)
        : m_page(page), m_table(std::move(table)), m_host(std::move(host)) {}

private:
    void wire(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> carouselCell(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> advertCell(platform::TableView& table, NewsInfo& item);
    std::shared_ptr<platform::TableViewCell> newsCell(platform::TableView& table, NewsInfo& item);
    // Fills a text post's cell; its picture's height once it is at hand.
    double fillTextPost(NewsCell& cell, NewsInfo& item);
    // The height of a text post whose text and picture heights are known, kept on the item.
    static double measureTextPost(NewsInfo& item, double imageHeight);
    static bool isTextPost(const NewsInfo& item);
    static double width();
    int carouselRows() const { return m_list.topList.empty() ? 0 : 1; }

    size_t m_page;
    std::weak_ptr<platform::TableView> m_table;
    std::weak_ptr<NewsChannelListHost> m_host;
    TitleList m_list;
    Paging m_paging;
    std::optional<platform::TimeInterval> m_askedAt;
};

} // namespace veltrox
