/*
 * Runs the news tab: it loads the channels, builds one list per page, sends the lists' requests
 * and hands each reply back to its list. One page index serves the channels, the tables and
 * `m_channels`, so the three are rebuilt together, starting in `initMainView`. A request carries
 * its page, the version of the pages and the list's ask, by which a late reply is recognised and
 * dropped. Pulls, the refresh timer and stale pages all start loading through a table's header.
 * Advert rows record here what they showed, and a later tap opens and counts that.
 */
#include "News/NewsController.h"

#include "Account/AccountShell.h"
#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"
#include "News/ColumnManageController.h"
#include "News/NewsAdRotation.h"
#include "News/NewsChannelList.h"
#include "News/NewsColumnsFailed.h"
#include "News/NewsFirstRunGuide.h"
#include "News/NewsMainScrollView.h"
#include "News/NewsOpener.h"
#include "News/NewsRefreshBanner.h"
#include "News/NewsSearchAdvert.h"
#include "News/NewsTopScrollView.h"
#include "News/NewsUpdateTimes.h"
#include "News/SearchBarCell.h"
#include "News/TopImgCell.h"
#include "Service/AdvertisementService.h"
#include "Service/CmsService.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace veltrox {

namespace {

constexpr double kStatusBar = 20;
constexpr double kSearchRow = NewsSearchRow::kHeight;
// The lists hide the search row by an inset of exactly this height, so the build stops if the
// row's state and its cell disagree.
static_assert(kSearchRow == SearchBarCell::height);
constexpr double kManageButton = 40;
const platform::Color kPageGrey = ScreenKit::pageBackground();

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// The pages' top: under the status bar and the channel bar.
double pagesTop() {
    return kStatusBar + NewsTopScrollView::kHeight;
}

} // namespace

std::shared_ptr<NewsController> NewsController::create() {
    return std::shared_ptr<NewsController>(new NewsController());
}

NewsController::~NewsController() {
    // Both timers repeat until they are invalidated. Either can still be null: one starts in
    // `viewDidLoad`, the other with the first pull.
    for (auto* timer : {&myTimer, &scrollTopImgTimer})
        if (*timer) (*timer)->invalidate();
}

double NewsController::screenWidth() const {
    return platform::Screen::main().bounds().width();
}

void NewsController::loadView() {
    auto screen = platform::Screen::main().bounds();
    auto root = platform::View::create(screen);
    root->setBackgroundColor(platform::Color::white());
    double width = screen.width();
    m_searchAdvert = NewsSearchAdvert::create(pagesTop(), width);
    m_refreshBanner = NewsRefreshBanner::create();
    newsTopScrollView =
        NewsTopScrollView::create({0, kStatusBar, width - kManageButton, NewsTopScrollView::kHeight});
    columnManageBtn =
        platform::Button::create(platform::ButtonType::Custom, {width - kManageButton, kStatusBar,
                                                                kManageButton, NewsTopScrollView::kHeight});
    columnManageBtn->setTitle("+");
    columnManageBtn->setTitleFont(platform::Font::systemFont(24));
    columnManageBtn->setTitleColor(ScreenKit::green());
    columnManageBtn->setBackgroundColor(platform::Color::white());
    columnManageBtn->setAccessibilityIdentifier("columnManageBtn");
    newsMainScrollView =
        NewsMainScrollView::create({0, pagesTop(), width, screen.height() - pagesTop() - ScreenKit::kTabBar});
    // Added first, so it lies under the pages and can be seen through a list whose background is
    // clear (`showSearchAdWithIndex`).
    root->addSubview(m_searchAdvert->view());
    root->addSubview(newsMainScrollView);
    root->addSubview(newsTopScrollView);
    root->addSubview(columnManageBtn);
    setView(root);
}

void NewsController::viewDidLoad() {
    if (auto app = AppState::shared()) app->isShake = false;
    columnManageBtn->addTarget(
        self<NewsController>(), platform::ControlEvent::TouchUpInside,
        [](NewsController& news) { news.performSegueWithIdentifier_sender("columnManage"); });
    initMainView();
    // The local favourites mirror is replaced only by a list that arrived.
    AccountShell::refillFavourites();
    // The view may not be in a window yet at this point; the guide then goes on the key window.
    m_guide = NewsFirstRunGuide::show(view()->window() ? view()->window() : platform::Window::keyWindow());
    openLaunchPush();
    m_searchAdvert->load();
    scrollTopImgTimer = platform::Timer::scheduled(kCarouselStep, platform::Repeats::Yes,
                                                   self<NewsController>(), &NewsController::scrollTopImgCell);
}

void NewsController::viewWillAppear(bool animated) {
    // The screens opened from here mark what they open: ask the database again.
    m_readMarks.clear();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
    auto shown = defaults().stringForKey(DefaultsKey::shownTab);
    if (shown && !shown->empty()) {
        // A negative index becomes page 0. If no pages are built yet, `channel` gives null and
        // nothing is redrawn. The key is removed afterwards, so one setting of it redraws the
        // adverts once.
        reloadAdsWithIndex(size_t(std::max(0, currentIndex())));
        defaults().removeObject(DefaultsKey::shownTab);
    }
}

void NewsController::viewDidAppear(bool) {
    if (auto navigation = navigationController())
        if (auto back = navigation->interactivePopGestureRecognizer()) back->setEnabled(false);
    if (!advId.empty()) {
        // `adNewsId` is the advert row drawn last. Coming back to the tab counts one more view of
        // it; a row with no recorded id gives an empty string, which counts nothing.
        auto shown = advId.find(adNewsId);
        updateStatisticsWithAdvId(shown == advId.end() ? std::string() : shown->second);
    }
}

void NewsController::viewDidDisappear(bool) {
    // The guide lies on the window but belongs to this screen: when the screen leaves the window
    // (a new root after a forced re-login or a log-off) the guide goes with it, so it never covers
    // the screens that follow.
    if (!view()->window()) m_guide.reset();
}

void NewsController::viewWillDisappear(bool animated) {
    // The screens this tab opens bring their own bar and are left by swiping back.
    if (auto navigation = navigationController()) {
        if (auto back = navigation->interactivePopGestureRecognizer()) back->setEnabled(true);
        // More than one controller on the stack means that a screen was pushed over this one.
        // Otherwise, as when another tab is chosen, the bar stays hidden.
        if (navigation->viewControllers().size() > 1) navigation->setNavigationBarHidden(false, animated);
    }
}

// ---- Channels and pages -------------------------------------------------------------------------

void NewsController::initMainView() {
    adJumpURL.clear();
    advId.clear();
    m_channels.clear();
    // List requests sent for the old pages now fail `isCurrent`. Their page index alone would not
    // tell, because the rebuilt pages use the same numbers, perhaps for other channels.
    m_pagesVersion.open();
    // `columnList` keeps its former channels until the reply comes, so this flag, and not an empty
    // list, says whether there are channels to hand to the manage screen.
    m_columnsLoaded = false;
    if (m_columnsFailedView) m_columnsFailedView->setHidden(true);
    newsTopScrollView->initView();
    newsMainScrollView->initView();
    m_busy.show(view());
    UserService::getColumn(nlohmann::json::object(),
                           platform::bindWeak(self<NewsController>(), &NewsController::columnsLoaded),
                           platform::bindWeak(self<NewsController>(), &NewsController::columnsFailed));
}

void NewsController::updateColumn() {
    initMainView();
}

void NewsController::prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any&) {
    if (auto manage = std::dynamic_pointer_cast<ColumnManageController>(segue.destinationViewController())) {
        manage->delegate = self<NewsController>();
        // Only channels that arrived are handed over: a page given none saves nothing.
        if (m_columnsLoaded) manage->myColumnList = columnList;
    }
}

void NewsController::columnsLoaded(const ColumnList& list) {
    m_busy.hide();
    columnList = list;
    m_columnsLoaded = true;
    newsTopScrollView->addColumnList = list.addColumnList;
    newsTopScrollView->initWithNameButtons();
    newsTopScrollView->newsTopDelegate = self<NewsController>();
    newsMainScrollView->initWithViews(list.addColumnList);
    newsMainScrollView->newsMainDelegate = self<NewsController>();
    // The lists must exist before the header starts: the pull looks up `channel(page)` to mark the
    // time and to take the request's ask.
    preparePages();
    // Loads the first page alone. The others load when they are first shown, because `updateNews`
    // finds them stale.
    if (auto first = newsMainScrollView->tableAt(0))
        if (auto header = first->refreshHeader()) header->beginRefreshing();
}

void NewsController::columnsFailed(const platform::Error& error) {
    m_busy.hide();
    WiFiUtil::showMessage(error.description);
    showColumnsFailed();
}

void NewsController::showColumnsFailed() {
    // Built on the first failure and then kept; `initMainView` hides it at the start of each new
    // load, and this method shows it again.
    if (!m_columnsFailedView) {
        auto failed = NewsColumnsFailed::create(newsMainScrollView->frame());
        failed.retry->addTarget(self<NewsController>(), platform::ControlEvent::TouchUpInside,
                                [](NewsController& news) { news.initMainView(); });
        view()->addSubview(failed.view);
        m_columnsFailedView = failed.view;
    }
    m_columnsFailedView->setHidden(false);
}

void NewsController::preparePages() {
    auto me = self<NewsController>();
    for (size_t page = 0; page < newsMainScrollView->mainViewArray.size(); ++page) {
        auto table = newsMainScrollView->tableAt(page);
        // A page without a table still takes a place, as null. Skipping it would shift every later
        // list to the wrong page. Callers of `channel` therefore get null both for such a page and
        // for an index past the end.
        m_channels.push_back(table ? NewsChannelList::create(page, table, me) : nullptr);
    }
}

std::shared_ptr<NewsChannelList> NewsController::channel(size_t page) const {
    return page < m_channels.size() ? m_channels[page] : nullptr;
}

int NewsController::currentIndex() const {
    // The tag `kFirstTag + 2` is page 2. A tag below `kFirstTag` gives a negative index, which
    // callers must rule out before the cast to `size_t`, where -1 would turn into a huge page
    // number.
    return newsTopScrollView->userSelectedChannelID - NewsTopScrollView::kFirstTag;
}

void NewsController::updateMainView(int channelIndex) {
    double width = newsMainScrollView->bounds().width();
    // The pages lie side by side, one width each: at a width of 375, page 2 starts at 750.
    newsMainScrollView->setContentOffset({double(channelIndex) * width, 0}, true);
}

void NewsController::updateTopView(int32_t buttonTag) {
    newsTopScrollView->selectTag(buttonTag);
}

void NewsController::updateNews(int32_t pageIndex) {
    if (pageIndex < 0) return;
    size_t page = size_t(pageIndex);
    auto table = newsMainScrollView->tableAt(page);
    if (!table) return;
    table->reloadData();
    // One search-row state serves all the lists, so it has to learn where the page now shown is
    // scrolled to.
    m_searchRow.pageShown(table->contentOffset().y);
    showSearchAdWithIndex(page);
    auto shown = channel(page);
    // A list that was never filled is stale too, so this is both the first load of a page and its
    // refresh after the interval.
    if (shown && shown->isStale(platform::RunLoop::main().now(), kRefreshInterval))
        if (auto header = table->refreshHeader()) header->beginRefreshing();
}

void NewsController::doSearch() {
    auto search =
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("newsSearchController");
    if (auto navigation = navigationController(); navigation && search)
        navigation->pushViewController(search, true);
}

void NewsController::topImgCellScrolledWith(const TopInfo& info) {
    // An advert item can hold several ids; its first one is counted here and again on a tap in
    // `openTopItem`.
    if (newsKindOf(info.type) == NewsKind::Advert && !info.advId.empty())
        updateStatisticsWithAdvId(info.advId[0]);
}

void NewsController::scrollTopImgCell() {
    int current = currentIndex();
    if (current < 0) return;
    auto shown = channel(size_t(current));
    auto table = shown ? shown->table() : nullptr;
    // With fewer than two items there is nothing to move on to.
    if (!table || shown->list().topList.size() < 2) return;
    // The carousel, when there is one, is row 0 of section 1. The table has no cell for it while
    // it is scrolled out of sight, and this tick then does nothing.
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(table->cellForRowAtIndexPath({1, 0}));
    if (!carousel) return;
    if (auto strip = carousel->scrollView.lock()) {
        auto offset = strip->contentOffset();
        strip->setContentOffset({offset.x + strip->bounds().width(), 0}, true);
    }
}

void NewsController::openLaunchPush() {
    auto app = AppState::shared();
    if (!app || app->pushDict.is_null()) return;
    // Opened once: the next news tab (after another log-on) does not open it again.
    auto payload = std::exchange(app->pushDict, nullptr);
    app->openPushContent(payload, navigationController());
}

// ---- Loading --------------------------------------------------------------------------------------

void NewsController::headerRereshing(size_t page) {
    m_searchRow.refreshStarted();
    if (!columnList.addColumnList.empty()) {
        // Marked when the page is asked, not when it is answered, so the interval `isStale` checks
        // runs from the pull itself.
        if (auto shown = channel(page)) shown->markAsked(platform::RunLoop::main().now());
        loadNews(page, "", Load::FirstPage);
    }
    // There is one timer for the whole tab. A pull on any page restarts it, so `autoReresh` comes
    // one interval after the latest pull.
    if (myTimer) myTimer->invalidate();
    myTimer = platform::Timer::scheduled(kRefreshInterval, platform::Repeats::Yes, self<NewsController>(),
                                         &NewsController::autoReresh);
}

void NewsController::footerRereshing(size_t page) {
    auto shown = channel(page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    if (!shown->hasMore()) {
        WiFiUtil::showMessage("亲，您已看完全部内容哦");
        // No request goes out here, so no reply will end the footer's loading; it has to be ended
        // at once.
        if (auto footer = table->refreshFooter()) footer->endRefreshing();
        return;
    }
    loadNews(page, shown->lastId(), Load::NextPage);
}

void NewsController::autoReresh() {
    // Stopped before the refresh, because the pull that follows schedules a new timer in
    // `headerRereshing`. When no page can be refreshed, there is no timer until the next pull.
    if (myTimer) myTimer->invalidate();
    myTimer.reset();
    int current = currentIndex();
    if (current < 0) return;
    if (auto table = newsMainScrollView->tableAt(size_t(current)))
        if (auto header = table->refreshHeader()) header->beginRefreshing();
}

void NewsController::loadNews(size_t page, const std::string& lastId, Load kind) {
    if (page >= columnList.addColumnList.size()) return;
    // Whatever the reply needs is copied in now: the channels, the selected page and the list's
    // paging can all be different when it arrives.
    ListRequest request;
    request.page = page;
    request.kind = kind;
    request.columnId = columnList.addColumnList[page].columnId;
    request.pagesVersion = m_pagesVersion.current();
    if (auto shown = channel(page))
        request.ask = kind == Load::FirstPage ? shown->askFirst() : shown->askAfter(lastId);
    count("channelView", request.columnId);
    std::string marker;
    if (kind == Load::FirstPage) {
        if (auto app = AppState::shared()) app->advDict.clear();
        // The update time kept from this channel's last accepted first page. A next page sends an
        // empty one.
        marker = NewsUpdateTimes::of(request.columnId);
        AdvertisementService::getAdvertImg(nlohmann::json::object(), nullptr, nullptr);
    }
    // Decides whether the refresh banner is shown: a count of updates is reported only when the
    // request named an earlier time.
    request.sentMarker = !marker.empty();
    auto me = self<NewsController>();
    CmsService::getTitleList(
        {{"id", request.columnId}, {"start", lastId}, {"updateTime", marker}},
        platform::bindWeak(me,
                           [request](NewsController& news, const TitleListReply& reply) {
                               news.titleListLoaded(request, reply);
                           }),
        platform::bindWeak(me, [request](NewsController& news, const platform::Error& error) {
            news.titleListFailed(request, error);
        }));
}

void NewsController::titleListLoaded(const ListRequest& request, const TitleListReply& reply) {
    // A reply for pages that were rebuilt since has no page left to go to.
    if (!m_pagesVersion.isCurrent(request.pagesVersion)) return;
    // The version is checked before this lookup, since after a rebuild the same index could find
    // another channel's list.
    auto shown = channel(request.page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    // A reply the list's paging drops (a pull asked since, or a second "more") changes nothing; the
    // request that replaced it ends the loading.
    if (!shown->apply(request.ask, reply.titleList)) return;
    // Kept only once the list has taken the reply. Storing the time of a dropped reply would move
    // the marker past items that the list never received.
    if (request.kind == Load::FirstPage)
        NewsUpdateTimes::keep(request.columnId, reply.updateTime.value_or(""));
    table->reloadData();
    int current = currentIndex();
    // Uses the page on screen, not the request's page: the advert behind the lists is shared, so a
    // reply for page 0 must not change it while page 2 is shown. Page 0 gets its background when
    // `updateNews` shows it.
    if (current >= 0 && newsMainScrollView->tableAt(size_t(current))) showSearchAdWithIndex(size_t(current));
    endLoading(request);
    if (request.kind == Load::FirstPage && request.sentMarker)
        m_refreshBanner->show(*view(), {0, pagesTop(), screenWidth(), 40},
                              platform::Text::intValue(reply.updateNum.value_or("")));
}

void NewsController::titleListFailed(const ListRequest& request, const platform::Error& error) {
    // A failure for pages rebuilt since is dropped without a message, and the new pages' loading
    // goes on.
    if (!m_pagesVersion.isCurrent(request.pagesVersion)) return;
    endLoading(request);
    WiFiUtil::showMessage(error.description);
}

void NewsController::endLoading(const ListRequest& request) {
    auto table = newsMainScrollView->tableAt(request.page);
    if (!table) return;
    // Ends only the control that belongs to the request: a next page's reply must not stop the
    // header of a pull still under way.
    if (request.kind == Load::FirstPage) {
        if (auto header = table->refreshHeader()) header->endRefreshing();
    } else if (auto footer = table->refreshFooter()) {
        footer->endRefreshing();
    }
}

void NewsController::showSearchAdWithIndex(size_t page) {
    auto shown = channel(page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    bool filled = shown->isFilled();
    // A filled list is made clear so that the search advert beneath can be seen; an empty one
    // covers it with grey, and the advert is told which case holds.
    table->setBackgroundColor(filled ? platform::Color::clear() : kPageGrey);
    m_searchAdvert->showBehindList(filled);
}

void NewsController::updateStatisticsWithAdvId(const std::string& advertId) {
    if (!advertId.empty()) count("advView", advertId);
}

void NewsController::count(const std::string& name, const std::string& typeId) {
    SQLiteUtil::countStatistic(name, typeId);
}

// ---- Rows -----------------------------------------------------------------------------------------

bool NewsController::isRead(const std::string& newsId) {
    auto db = SQLiteUtil::use();
    // Without a database the item counts as unread.
    return db && !db->getReaded(newsId).empty();
}

bool NewsController::readMark(const std::string& newsId) {
    // The marks are the account's: another account starts afresh.
    if (auto account = Session::account(); account != m_readMarksAccount) {
        m_readMarks.clear();
        m_readMarksAccount = account;
    }
    auto known = m_readMarks.find(newsId);
    // Either answer is kept, read or unread, so repeated drawings of a row cost one query. The
    // marks are dropped when the tab appears again or the account changes, and `newsChannelOpen`
    // sets its item's mark directly.
    if (known != m_readMarks.end()) return known->second;
    bool read = isRead(newsId);
    m_readMarks.emplace(newsId, read);
    return read;
}

void NewsController::reloadAdsWithIndex(size_t page) {
    auto shown = channel(page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    // Redrawing these rows brings `newsChannelAdvertShown` again, so a reload can count new views
    // as well as change what is shown. A list without adverts is left alone.
    auto rows = shown->advertRows();
    if (!rows.empty()) table->reloadRowsAtIndexPaths(rows, platform::TableViewRowAnimation::None);
}

// ---- What the channels' lists ask of the tab ------------------------------------------------------

bool NewsController::newsChannelReadMark(const std::string& newsId) {
    return readMark(newsId);
}

void NewsController::newsChannelWireSearchBar(SearchBarCell& cell) {
    cell.delegate = self<NewsController>();
}

void NewsController::newsChannelWireCarousel(TopImgCell& cell) {
    cell.delegate = self<NewsController>();
    // One recogniser per cell: a reused carousel must not open an item twice per tap.
    if (cell.gestureRecognizers().empty())
        cell.addGestureRecognizer(
            platform::TapGestureRecognizer::create(self<NewsController>(), &NewsController::singleTap));
}

void NewsController::newsChannelAdvertShown(const NewsInfo& item, const NewsAdRotation::Shown& shown) {
    // A drawing that has no link or no id leaves what an earlier drawing recorded for the item,
    // and a tap uses that.
    if (shown.hasJumpUrl) adJumpURL[item.newsId] = shown.jumpUrl;
    adNewsId = item.newsId;
    if (shown.hasAdvId) {
        advId[item.newsId] = shown.advId;
        // Only an id this drawing recorded counts as a view of what the row shows.
        updateStatisticsWithAdvId(shown.advId);
    }
}

void NewsController::newsChannelPulled(size_t page) {
    headerRereshing(page);
}

void NewsController::newsChannelWantsMore(size_t page) {
    footerRereshing(page);
}

// ---- Opening items --------------------------------------------------------------------------------

void NewsController::countChannelView() {
    int current = currentIndex();
    if (current >= 0 && size_t(current) < columnList.addColumnList.size())
        count("channelView", columnList.addColumnList[size_t(current)].columnId);
}

void NewsController::newsChannelOpen(NewsChannelList& list, NewsInfo& item, platform::IndexPath path) {
    NewsKind kind = newsKindOf(item.type);
    if (!columnList.addColumnList.empty() && kind != NewsKind::Advert) countChannelView();
    std::string id = item.newsId;
    NewsOpener::markRead(id);
    // Set beside the stored mark, so the redraw at the end of this method finds the item read
    // without asking the database.
    m_readMarks[id] = true;
    if (kind == NewsKind::Advert) {
        // An advert row can show different adverts over time. The tap opens and counts what the
        // row recorded when drawn, not the item's own `urlList`.
        auto jump = adJumpURL.find(id);
        auto advert = advId.find(id);
        FavorInfo favor = NewsOpener::pageFavor(advert == advId.end() ? "" : advert->second, {});
        if (!favor.fId.empty()) count("advClick", favor.fId);
        NewsOpener::open(navigationController(), kind, id, jump == adJumpURL.end() ? "" : jump->second,
                         favor);
        // An advert leaves here, so its tap redraws neither the other adverts nor its own row.
        return;
    }
    NewsOpener::open(navigationController(), kind, id, item.urlList.empty() ? "" : item.urlList[0],
                     NewsOpener::pageFavor(id, item.shareList));
    int current = currentIndex();
    if (current >= 0) reloadAdsWithIndex(size_t(current));
    // The item's page may have been rebuilt meanwhile: only a list still shown draws it again.
    if (auto table = list.table(); table && channel(list.page()).get() == &list)
        table->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}

void NewsController::singleTap(platform::GestureRecognizer& recognizer) {
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(recognizer.view());
    if (!carousel) return;
    // The cell's `page` is used when it is a valid index, for example 0 to 2 for three items;
    // otherwise the cell is asked which item it shows, and null opens nothing.
    const TopInfo* item = carousel->page >= 0 && size_t(carousel->page) < carousel->topInfoList.size()
                              ? &carousel->topInfoList[size_t(carousel->page)]
                              : carousel->shownItem();
    // Passed on as a copy, because the pointer can lead into the cell's own array, which may be
    // refilled while the item opens.
    if (item) openTopItem(TopInfo(*item));
}

void NewsController::openTopItem(const TopInfo& item) {
    NewsKind kind = newsKindOf(item.type);
    if (kind != NewsKind::Advert) countChannelView();
    // An ordinary item goes by its `topId`. An advert goes by its first advert id, or by an empty
    // one when it has none, and then no click is counted below.
    std::string fId = kind != NewsKind::Advert ? item.topId : item.advId.empty() ? "" : item.advId[0];
    FavorInfo favor = NewsOpener::pageFavor(fId, item.shareList);
    NewsOpener::open(navigationController(), kind, item.topId, item.urlList.empty() ? "" : item.urlList[0],
                     favor);
    if (kind == NewsKind::Advert && !favor.fId.empty()) count("advClick", favor.fId);
}

// ---- The search-bar row ---------------------------------------------------------------------------

void NewsController::newsChannelWillBeginDragging(platform::ScrollView&) {
    m_searchRow.dragBegan();
}

void NewsController::newsChannelDidScroll(platform::ScrollView& table) {
    double y = table.contentOffset().y;
    // `m_searchRow` decides and this method applies it to the table. The flags are separate, so
    // one scroll can call for more than one of these steps.
    auto scrolled = m_searchRow.scrolled(y, table.bounces());
    if (scrolled.hideRow) {
        auto inset = table.contentInset();
        // A negative inset moves the resting top down: with a row 44 high, the inset is -44 and
        // the list rests at offset 44, just past the row.
        inset.top = -kSearchRow;
        table.setContentInset(inset);
    }
    if (scrolled.holdAtTop) table.setContentOffset({0, 0});
    if (scrolled.settleAfterRefresh) {
        settleAfterRefresh(table);
        m_searchAdvert->load();
    }
}

void NewsController::settleAfterRefresh(platform::ScrollView& table) {
    std::weak_ptr<platform::ScrollView> weakTable =
        std::static_pointer_cast<platform::ScrollView>(table.shared_from_this());
    // Left to a later turn of the run loop, so that inset and offset change after the current
    // scroll callback has returned. The table is held weakly meanwhile and may be gone by then.
    platform::RunLoop::main().performAfter(0, self<NewsController>(), [weakTable](NewsController& news) {
        auto strong = weakTable.lock();
        if (!strong) return;
        // The row's state hears `settledAfterRefresh` when this animation ends, unlike after a
        // release, where `settleReleased` reports at once.
        platform::View::animate(
            {0.4},
            [strong] {
                auto inset = strong->contentInset();
                inset.top = -kSearchRow;
                strong->setContentInset(inset);
                // Not animated: this also stops what is left of a deceleration.
                strong->setContentOffset({0, kSearchRow}, false);
            },
            platform::bindWeak(news.self<NewsController>(),
                               [](NewsController& me) { me.m_searchRow.settledAfterRefresh(); }),
            news.self<NewsController>());
    });
}

void NewsController::newsChannelDidEndDragging(platform::ScrollView& table) {
    auto released = m_searchRow.released(table.contentOffset().y);
    if (released.countsAdvertView) updateStatisticsWithAdvId(m_searchAdvert->advertId());
    // Three outcomes: no value leaves the list where it is, true brings the search row into view
    // and false hides it.
    if (released.settleShown) settleReleased(table, *released.settleShown);
}

void NewsController::settleReleased(platform::ScrollView& table, bool show) {
    std::weak_ptr<platform::ScrollView> weakTable =
        std::static_pointer_cast<platform::ScrollView>(table.shared_from_this());
    platform::RunLoop::main().performAfter(0, self<NewsController>(),
                                           [weakTable, show](NewsController& news) {
                                               auto strong = weakTable.lock();
                                               if (!strong) return;
                                               platform::View::animate(
                                                   {0.3},
                                                   [strong, show] {
                                                       auto inset = strong->contentInset();
                                                       // Inset and offset must agree: 0 and 0 show the row,
                                                       // -`kSearchRow` and `kSearchRow` hide it. With only
                                                       // one of them changed, the list would not rest where
                                                       // the row's state says it is.
                                                       inset.top = show ? 0 : -kSearchRow;
                                                       strong->setContentInset(inset);
                                                   },
                                                   {}, strong);
                                               // Scrolled by the table's own animation, outside the
                                               // block above, which animates the inset alone.
                                               strong->setContentOffset({0, show ? 0 : kSearchRow}, true);
                                               // Reported without waiting for either animation, so
                                               // a drag that begins meanwhile already meets the new
                                               // state.
                                               news.m_searchRow.settled(show);
                                           });
}

} // namespace veltrox
