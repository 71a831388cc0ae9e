// The news tab ("资讯", scene "newsController"): the user's channels in a bar above one page per
// channel, a news list or, for a channel with an address, a web page.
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
// Timers (carousel step, hourly refresh, refresh banner) belong to the screen: they run while
// other screens are shown and stop when the tab goes.
#pragma once

#include "Model/AdvertInfo.h"
#include "Model/ColumnList.h"
#include "Model/TitleList.h"
#include "Model/TitleListReply.h"
#include "News/ColumnManageControllerDelegate.h"
#include "News/NewsMainScrollViewDelegate.h"
#include "News/NewsRow.h"
#include "News/NewsTopScrollViewDelegate.h"
#include "News/SearchBarCellDelegate.h"
#include "News/TopImgCellDelegate.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsMainScrollView;
class NewsRefreshCount;
class NewsTopScrollView;

class NewsController : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public NewsTopScrollViewDelegate,
                       public NewsMainScrollViewDelegate,
                       public topImgCellDelegate,
                       public SearchBarCellDelegate,
                       public ColumnManageControllerDelegate,
                       public platform::ProgressHUDDelegate {
public:
    // How long a page's list stays fresh, and the carousel's step.
    static constexpr double kRefreshInterval = 3600;
    static constexpr double kCarouselStep = 5.0;

    static std::shared_ptr<NewsController> create();
    ~NewsController() override;

    ColumnList columnList;
    std::shared_ptr<platform::ProgressHUD> HUD;
    // One entry per page: the list of a news page; nothing for a web page.
    std::vector<std::optional<TitleList>> mainTitleList;
    std::map<std::string, std::string> adJumpURL;
    std::map<std::string, std::string> advId;
    std::map<std::string, platform::TimeInterval> lastLoadTime;
    std::shared_ptr<platform::Timer> myTimer;
    std::shared_ptr<platform::Timer> refreshTimer;
    std::shared_ptr<platform::Timer> scrollTopImgTimer;
    std::shared_ptr<NewsTopScrollView> newsTopScrollView;
    std::shared_ptr<NewsMainScrollView> newsMainScrollView;
    std::shared_ptr<NewsRefreshCount> refreshCountView;
    std::string adNewsId;
    std::string firstFlg;
    std::shared_ptr<platform::View> imageView;
    bool isPullForRefresh = false;
    bool isShowSearchBar = false;
    bool isPullHeaderRefreshing = false;
    std::shared_ptr<AdvertInfo> ad0019;
    std::shared_ptr<platform::ImageView> searchAdImgView;
    std::shared_ptr<platform::LayoutConstraint> searchAdImgWidth;
    std::shared_ptr<platform::LayoutConstraint> searchAdImgHeight;
    // Opens channel management (the segue "columnManage"), at the right end of the channel bar.
    std::shared_ptr<platform::Button> columnManageBtn;

    // Channels and pages.
    void initMainView();
    void updateColumn() override;
    void updateMainView(int channelIndex) override;
    void updateTopView(int32_t buttonTag) override;
    void updateNews(int32_t pageIndex) override;
    // The index of the selected channel.
    int currentIndex() const;
    void doSearch() override;
    void topImgCellScrolledWith(const TopInfo& info) override;
    void scrollTopImgCell();
    void hudWasHidden(platform::ProgressHUD& hud) override;

    // Loading.
    void headerRereshing(size_t page);
    void footerRereshing(size_t page);
    void autoReresh();
    static std::string getUpdateTimeWithColumnId(const std::string& columnId);
    static void saveUpdateTimeWithColumnId(const std::string& columnId, const std::string& updateTime);
    void showRefreshNewsCount(long count);
    void removeRefreshCountView();
    void setSearchAdImg();
    void showSearchAdWithIndex(size_t page);
    static void updateStatisticsWithAdvId(const std::string& advertId);

    // Rows.
    static bool isRead(const std::string& newsId);
    void reloadAdsWithIndex(size_t page);
    void singleTap(platform::GestureRecognizer& recognizer);

    // Tables.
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
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidScroll(platform::ScrollView& table) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView& table, bool decelerate) override;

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
    enum class Load { FirstPage, NextPage };
    // One list request: the page it was made for and what it asked.
    struct ListRequest {
        size_t page = 0;
        Load kind = Load::FirstPage;
        std::string columnId;
        bool sentMarker = false;
        uint64_t pagesVersion = 0; // initMainView's rebuild it belongs to
        uint64_t listVersion = 0;  // the page's list it extends (next pages)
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
    void startBannerTimer();
    void showGuide();
    void viewOnSingleTap();
    void removeGuide();
    void openLaunchPush();

    // The page of a table, and its list (nullptr for a web page or an unknown table).
    int pageOf(const platform::View& table) const;
    TitleList* listOf(size_t page);
    NewsInfo* itemAt(size_t page, platform::IndexPath path);
    std::shared_ptr<platform::TableViewCell> newsCell(platform::TableView& table, size_t page,
                                                      NewsInfo& item);
    std::shared_ptr<platform::TableViewCell> advertCell(platform::TableView& table, NewsInfo& item);
    std::shared_ptr<platform::TableViewCell> carouselCell(platform::TableView& table, const TitleList& list);
    void textPostImageArrived(size_t page, const std::string& newsId, double imageHeight);
    void openItem(size_t page, NewsInfo& item, platform::IndexPath path, platform::TableView& table);
    void openTopItem(const TopInfo& item);
    void countChannelView();
    static void count(const std::string& name, const std::string& typeId);
    double screenWidth() const;
    static bool isTextPost(const NewsInfo& item);
    // The read mark of an item, asked of the database once and then kept (see m_readMarks).
    bool readMark(const std::string& newsId);

    std::map<size_t, uint64_t> m_listVersions;
    uint64_t m_pagesVersion = 0;
    std::string m_searchAdAdvId; // the advert id of the search-bar creative shown last
    // Read marks asked so far, by news id: rows entering the view ask no database. Items this tab
    // opens are marked here too; the marks are asked again whenever the tab reappears.
    std::map<std::string, bool> m_readMarks;
    std::string m_readMarksAccount;
    // The channels shown came from a reply (not so before the first one or after a failed load).
    bool m_columnsLoaded = false;
    std::shared_ptr<platform::View> m_columnsFailedView;
};

} // namespace veltrox
