// The news tab ("资讯", scene "newsController"): the user's channels in a bar above one page per
// channel, a news list or, for a channel with an address, a web page.
//
// Each news page's list is a NewsChannelList (its items, its table's data source and delegate, its
// paging and row heights); this tab holds the channels, sends the list requests and hands the
// replies to the page's list.
//
// Lists: a page's first page loads when the channels are built (page 0), when the page becomes
// current and was never loaded or was last refreshed more than 3,600 seconds ago, on the hourly
// timer and on a pull; the load-more footer appends the next page until the list holds as many
// items as the channel has. Each request carries its page and its kind (first page or more), so a
// reply always lands on the list and the spinner it was asked for, whichever page is current.
//
// Rows: a search-bar row that a first pull reveals, the channel's carousel (stepped every 5
// seconds) and the items in six templates (NewsCell) with advert rows (NewsAdCell) whose creatives
// rotate at every drawing. A tap opens an item: a special topic, a gallery or a page in the browser.
//
// The button at the right of the channel bar opens channel management; a save there rebuilds the
// bar and the pages from the channels as the server now has them (updateColumn).
//
// Beside the tab: what a drag does with the search row (NewsSearchRow), the search advert
// (NewsSearchAdvert), the refresh banner (NewsRefreshBanner), the first-run guide
// (NewsFirstRunGuide), the failed channel load's page (NewsColumnsFailed) and the channels' update
// times (NewsUpdateTimes).
//
// Timers (carousel step, hourly refresh, refresh banner) belong to the screen: they run while
// other screens are shown and stop when the tab goes.
#pragma once

#include "Common/Views/BusyOverlay.h"
#include "Common/Views/Generation.h"
#include "Common/Views/Paging.h"
#include "Model/ColumnList.h"
#include "Model/TitleList.h"
#include "Model/TitleListReply.h"
#include "News/ColumnManageControllerDelegate.h"
#include "News/NewsChannelListHost.h"
#include "News/NewsMainScrollViewDelegate.h"
#include "News/NewsSearchRow.h"
#include "News/NewsTopScrollViewDelegate.h"
#include "News/SearchBarCellDelegate.h"
#include "News/TopImgCellDelegate.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsChannelList;
class NewsFirstRunGuide;
class NewsMainScrollView;
class NewsRefreshBanner;
class NewsSearchAdvert;
class NewsTopScrollView;

class NewsController : public platform::ViewController,
                       public NewsChannelListHost,
                       public NewsTopScrollViewDelegate,
                       public NewsMainScrollViewDelegate,
                       public topImgCellDelegate,
                       public SearchBarCellDelegate,
                       public ColumnManageControllerDelegate {
public:
    // How long a page's list stays fresh, and the carousel's step.
    static constexpr double kRefreshInterval = 3600;
    static constexpr double kCarouselStep = 5.0;

    static std::shared_ptr<NewsController> create();
    ~NewsController() override;

    // Whether the item was read (in the database of read items).
    static bool isRead(const std::string& newsId);

protected:
    NewsController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Channel management gets this tab as its delegate and the channel lists.
    void prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any& sender) override;

private:
    // ---- ColumnManageControllerDelegate, NewsMainScrollViewDelegate, NewsTopScrollViewDelegate,
    // SearchBarCellDelegate, topImgCellDelegate
    void updateColumn() override;
    void updateMainView(int channelIndex) override;
    void updateTopView(int32_t buttonTag) override;
    void updateNews(int32_t pageIndex) override;
    void doSearch() override;
    void topImgCellScrolledWith(const TopInfo& info) override;

    // ---- NewsChannelListHost
    bool newsChannelReadMark(const std::string& newsId) override;
    void newsChannelWireSearchBar(SearchBarCell& cell) override;
    void newsChannelWireCarousel(TopImgCell& cell) override;
    void newsChannelAdvertShown(const NewsInfo& item, const NewsAdRotation::Shown& shown) override;
    void newsChannelOpen(NewsChannelList& list, NewsInfo& item, platform::IndexPath path) override;
    void newsChannelPulled(size_t page) override;
    void newsChannelWantsMore(size_t page) override;
    void newsChannelWillBeginDragging(platform::ScrollView& table) override;
    void newsChannelDidScroll(platform::ScrollView& table) override;
    void newsChannelDidEndDragging(platform::ScrollView& table) override;

    // The list of news page `page`; nothing for a web page or past the last page.
    std::shared_ptr<NewsChannelList> channel(size_t page) const;
    // The index of the selected channel.
    int currentIndex() const;

    // Channels and pages: builds the bar and the pages from the channels the server has now.
    void initMainView();
    void scrollTopImgCell();
    static void updateStatisticsWithAdvId(const std::string& advertId);
    // Draws the page's advert rows again (each shows its next creative).
    void reloadAdsWithIndex(size_t page);
    // A tap on a carousel.
    void singleTap(platform::GestureRecognizer& recognizer);

    // Loading.
    void headerRereshing(size_t page);
    void footerRereshing(size_t page);
    void autoReresh();
    void showSearchAdWithIndex(size_t page);
    // Settles a table after a pulled refresh, or as released, with the search row shown or not.
    void settleAfterRefresh(platform::ScrollView& table);
    void settleReleased(platform::ScrollView& table, bool shown);

    enum class Load { FirstPage, NextPage };
    // One list request: the page it was made for and what it asked.
    struct ListRequest {
        size_t page = 0;
        Load kind = Load::FirstPage;
        std::string columnId;
        bool sentMarker = false;
        uint64_t pagesVersion = 0; // initMainView's rebuild it belongs to
        Paging::Ask ask;           // what the page's list asked (its paging rule)
    };

    void columnsLoaded(const ColumnList& list);
    void columnsFailed(const platform::Error& error);
    // The blank tab after a failed channel load: says so and offers to load again.
    void showColumnsFailed();
    void preparePages();
    void loadNews(size_t page, const std::string& lastId, Load kind);
    void titleListLoaded(const ListRequest& request, const TitleListReply& reply);
    void titleListFailed(const ListRequest& request, const platform::Error& error);
    void endLoading(const ListRequest& request);
    void openLaunchPush();

    void openTopItem(const TopInfo& item);
    void countChannelView();
    static void count(const std::string& name, const std::string& typeId);
    double screenWidth() const;
    // The read mark of an item, asked of the database once and then kept (see m_readMarks).
    bool readMark(const std::string& newsId);

    // One per page, in the pages' order: the list of a news page, nothing for a web page.
    std::vector<std::shared_ptr<NewsChannelList>> m_channels;
    std::shared_ptr<NewsTopScrollView> newsTopScrollView;   // the channel bar
    std::shared_ptr<NewsMainScrollView> newsMainScrollView; // the pages, side by side
    // Opens channel management (the segue "columnManage"), at the right end of the channel bar.
    std::shared_ptr<platform::Button> columnManageBtn;
    std::shared_ptr<NewsSearchAdvert> m_searchAdvert;
    NewsSearchRow m_searchRow;
    std::shared_ptr<platform::Timer> myTimer;           // the hourly refresh
    std::shared_ptr<platform::Timer> scrollTopImgTimer; // the carousel's step
    std::map<std::string, std::string> adJumpURL; // the address each advert row's creative shown last opens
    std::map<std::string, std::string> advId;     // and its advert id
    std::string adNewsId;                         // the advert row drawn last
    Generation m_pagesVersion;
    ColumnList columnList;
    BusyOverlay m_busy;
    std::shared_ptr<NewsRefreshBanner> m_refreshBanner;
    std::shared_ptr<NewsFirstRunGuide> m_guide; // while it is up
    // Read marks asked so far, by news id: rows entering the view ask no database. Items this tab
    // opens are marked here too; the marks are asked again whenever the tab reappears.
    std::map<std::string, bool> m_readMarks;
    std::string m_readMarksAccount;
    // The channels shown came from a reply (not so before the first one or after a failed load).
    bool m_columnsLoaded = false;
    std::shared_ptr<platform::View> m_columnsFailedView;
};

} // namespace veltrox
