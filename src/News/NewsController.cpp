#include "News/NewsController.h"

#include "Account/AccountShell.h"
#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"
#include "News/ColumnManageController.h"
#include "News/NewsAdRotation.h"
#include "News/NewsChannelList.h"
#include "News/NewsMainScrollView.h"
#include "News/NewsOpener.h"
#include "News/NewsRefreshCount.h"
#include "News/NewsTopScrollView.h"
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
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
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
constexpr double kSearchRow = SearchBarCell::height;
constexpr double kManageButton = 40;
// A news table released beyond this offset (pulled down past the refresh header) counts a view of
// the search-bar advert.
constexpr double kSearchAdvertPull = -64;
// A table released between kSearchRowSettleFrom and the search row's height settles with the row
// shown when less than kSearchRowShownBelow of it was scrolled away, and hidden otherwise.
constexpr double kSearchRowSettleFrom = -3;
constexpr double kSearchRowShownBelow = 30.8;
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
    for (auto* timer : {&myTimer, &refreshTimer, &scrollTopImgTimer})
        if (*timer) (*timer)->invalidate();
    removeGuide();
}

double NewsController::screenWidth() const {
    return platform::Screen::main().bounds().width();
}

void NewsController::loadView() {
    auto screen = platform::Screen::main().bounds();
    auto root = platform::View::create(screen);
    root->setBackgroundColor(platform::Color::white());
    double width = screen.width();
    searchAdImgView = platform::ImageView::create({0, pagesTop(), width, 0});
    searchAdImgView->setAccessibilityIdentifier("searchAdImgView");
    searchAdImgView->setHidden(true);
    searchAdImgWidth = platform::LayoutConstraint::create("searchAdImgWidth", width);
    searchAdImgHeight = platform::LayoutConstraint::create("searchAdImgHeight", 0);
    searchAdImgView->addConstraint(searchAdImgWidth);
    searchAdImgView->addConstraint(searchAdImgHeight);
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
    root->addSubview(searchAdImgView);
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
    showGuide();
    openLaunchPush();
    setSearchAdImg();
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
        reloadAdsWithIndex(size_t(std::max(0, currentIndex())));
        defaults().removeObject(DefaultsKey::shownTab);
    }
}

void NewsController::viewDidAppear(bool) {
    if (auto navigation = navigationController())
        if (auto back = navigation->interactivePopGestureRecognizer()) back->setEnabled(false);
    if (!advId.empty()) {
        auto shown = advId.find(adNewsId);
        updateStatisticsWithAdvId(shown == advId.end() ? std::string() : shown->second);
    }
}

void NewsController::viewDidDisappear(bool) {
    // The guide lies on the window but belongs to this screen: when the screen leaves the window
    // (a new root after a forced re-login or a log-off) the guide goes with it, so it never covers
    // the screens that follow.
    if (!view()->window()) removeGuide();
}

void NewsController::viewWillDisappear(bool animated) {
    // The screens this tab opens bring their own bar and are left by swiping back.
    if (auto navigation = navigationController()) {
        if (auto back = navigation->interactivePopGestureRecognizer()) back->setEnabled(true);
        if (navigation->viewControllers().size() > 1) navigation->setNavigationBarHidden(false, animated);
    }
}

// ---- Channels and pages -------------------------------------------------------------------------

void NewsController::initMainView() {
    adJumpURL.clear();
    advId.clear();
    m_channels.clear();
    m_pagesVersion.open();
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
        if (m_columnsLoaded) manage->setMyColumnList(columnList);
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
    preparePages();
    if (auto first = newsMainScrollView->tableAt(0))
        if (auto header = first->refreshHeader()) header->beginRefreshing();
}

void NewsController::columnsFailed(const platform::Error& error) {
    m_busy.hide();
    WiFiUtil::showMessage(error.description);
    showColumnsFailed();
}

void NewsController::showColumnsFailed() {
    if (!m_columnsFailedView) {
        auto pages = newsMainScrollView->frame();
        auto box = platform::View::create(pages);
        box->setBackgroundColor(platform::Color::white());
        box->setAccessibilityIdentifier("columnsFailed");
        auto tips = NoDataView::loadFromNib();
        auto frame = tips->frame();
        tips->setFrame({(pages.width() - frame.width()) / 2, 40, frame.width(), frame.height()});
        if (auto label = tips->tipsLbl.lock()) label->setText("频道加载失败");
        box->addSubview(tips);
        auto retry = platform::Button::create(platform::ButtonType::Custom,
                                              {(pages.width() - 120) / 2, 40 + frame.height(), 120, 36});
        retry->setTitle("重新加载");
        retry->setTitleFont(platform::Font::systemFont(15));
        retry->setTitleColor(ScreenKit::green());
        retry->setBorderColor(ScreenKit::green());
        retry->setBorderWidth(1);
        retry->setCornerRadius(4);
        retry->addTarget(self<NewsController>(), platform::ControlEvent::TouchUpInside,
                         [](NewsController& news) { news.initMainView(); });
        box->addSubview(retry);
        view()->addSubview(box);
        m_columnsFailedView = box;
    }
    m_columnsFailedView->setHidden(false);
}

void NewsController::preparePages() {
    auto me = self<NewsController>();
    for (size_t page = 0; page < newsMainScrollView->mainViewArray.size(); ++page) {
        auto table = newsMainScrollView->tableAt(page);
        m_channels.push_back(table ? NewsChannelList::create(page, table, me) : nullptr);
    }
}

std::shared_ptr<NewsChannelList> NewsController::channel(size_t page) const {
    return page < m_channels.size() ? m_channels[page] : nullptr;
}

int NewsController::currentIndex() const {
    return newsTopScrollView->userSelectedChannelID - NewsTopScrollView::kFirstTag;
}

void NewsController::updateMainView(int channelIndex) {
    double width = newsMainScrollView->bounds().width();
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
    isPullForRefresh = false;
    isShowSearchBar = table->contentOffset().y == 0;
    showSearchAdWithIndex(page);
    auto shown = channel(page);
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
    if (newsKindOf(info.type) == NewsKind::Advert && !info.advId.empty())
        updateStatisticsWithAdvId(info.advId[0]);
}

void NewsController::scrollTopImgCell() {
    int current = currentIndex();
    if (current < 0) return;
    auto shown = channel(size_t(current));
    auto table = shown ? shown->table() : nullptr;
    if (!table || shown->list().topList.size() < 2) return;
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(table->cellForRowAtIndexPath({1, 0}));
    if (!carousel) return;
    if (auto strip = carousel->scrollView.lock()) {
        auto offset = strip->contentOffset();
        strip->setContentOffset({offset.x + strip->bounds().width(), 0}, true);
    }
}

void NewsController::showGuide() {
    if (defaults().objectForKey(DefaultsKey::newsFirstRunShown)) return;
    auto window = view()->window() ? view()->window() : platform::Window::keyWindow();
    if (!window) return;
    auto guide = platform::ImageView::create(platform::Screen::main().bounds());
    guide->setImageNamed("first_start_1");
    guide->setUserInteractionEnabled(true);
    guide->setAccessibilityIdentifier("newsGuide");
    guide->addGestureRecognizer(
        platform::TapGestureRecognizer::create(self<NewsController>(), &NewsController::viewOnSingleTap));
    window->addSubview(guide);
    imageView = guide;
    defaults().setString(DefaultsKey::newsFirstRunShown, "1");
}

void NewsController::viewOnSingleTap() {
    auto guide = std::dynamic_pointer_cast<platform::ImageView>(imageView);
    if (!guide) return;
    if (firstFlg != "1") {
        guide->setImageNamed("first_start_2");
        firstFlg = "1";
        return;
    }
    removeGuide();
}

void NewsController::removeGuide() {
    if (imageView) imageView->removeFromSuperview();
    imageView.reset();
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
    if (isPullForRefresh) isPullHeaderRefreshing = true;
    if (!columnList.addColumnList.empty()) {
        if (auto shown = channel(page)) shown->markAsked(platform::RunLoop::main().now());
        loadNews(page, "", Load::FirstPage);
    }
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
        if (auto footer = table->refreshFooter()) footer->endRefreshing();
        return;
    }
    loadNews(page, shown->lastId(), Load::NextPage);
}

void NewsController::autoReresh() {
    if (myTimer) myTimer->invalidate();
    myTimer.reset();
    int current = currentIndex();
    if (current < 0) return;
    if (auto table = newsMainScrollView->tableAt(size_t(current)))
        if (auto header = table->refreshHeader()) header->beginRefreshing();
}

void NewsController::loadNews(size_t page, const std::string& lastId, Load kind) {
    if (page >= columnList.addColumnList.size()) return;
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
        marker = getUpdateTimeWithColumnId(request.columnId);
        AdvertisementService::getAdvertImg(nlohmann::json::object(), nullptr, nullptr);
    }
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
    auto shown = channel(request.page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    // A reply the list's paging drops (a pull asked since, or a second "more") changes nothing; the
    // request that replaced it ends the loading.
    if (!shown->apply(request.ask, reply.titleList)) return;
    if (request.kind == Load::FirstPage)
        saveUpdateTimeWithColumnId(request.columnId, reply.updateTime.value_or(""));
    table->reloadData();
    int current = currentIndex();
    if (current >= 0 && newsMainScrollView->tableAt(size_t(current))) showSearchAdWithIndex(size_t(current));
    endLoading(request);
    if (request.kind == Load::FirstPage && request.sentMarker)
        showRefreshNewsCount(platform::Text::intValue(reply.updateNum.value_or("")));
}

void NewsController::titleListFailed(const ListRequest& request, const platform::Error& error) {
    if (!m_pagesVersion.isCurrent(request.pagesVersion)) return;
    endLoading(request);
    WiFiUtil::showMessage(error.description);
}

void NewsController::endLoading(const ListRequest& request) {
    auto table = newsMainScrollView->tableAt(request.page);
    if (!table) return;
    if (request.kind == Load::FirstPage) {
        if (auto header = table->refreshHeader()) header->endRefreshing();
    } else if (auto footer = table->refreshFooter()) {
        footer->endRefreshing();
    }
}

std::string NewsController::getUpdateTimeWithColumnId(const std::string& columnId) {
    auto stored = defaults().dictionaryForKey(DefaultsKey::newsUpdateTimes);
    if (!stored) return {};
    auto found = stored->find(columnId);
    if (found == stored->end() || !found->second.string()) return {};
    return *found->second.string();
}

void NewsController::saveUpdateTimeWithColumnId(const std::string& columnId, const std::string& updateTime) {
    if (updateTime.empty()) return;
    auto stored = defaults()
                      .dictionaryForKey(DefaultsKey::newsUpdateTimes)
                      .value_or(platform::PlistValue::Dictionary{});
    stored[columnId] = platform::PlistValue(updateTime);
    defaults().setObject(DefaultsKey::newsUpdateTimes, platform::PlistValue(std::move(stored)));
}

void NewsController::showRefreshNewsCount(long newCount) {
    double width = screenWidth();
    auto banner = NewsRefreshCount::create({0, pagesTop(), width, 40});
    if (auto label = banner->refreshCountLbl.lock())
        label->setText(newCount != 0 ? platform::Text::format("为您更新了%ld条资讯", newCount)
                                     : "未发现新的资讯");
    if (refreshTimer) refreshTimer->invalidate();
    for (auto& subview : std::vector(view()->subviews()))
        if (std::dynamic_pointer_cast<NewsRefreshCount>(subview)) subview->removeFromSuperview();
    refreshCountView = banner;
    banner->setAlpha(0);
    view()->addSubview(banner);
    platform::View::animate(
        {0.3}, [banner] { banner->setAlpha(1); },
        platform::bindWeak(self<NewsController>(), &NewsController::startBannerTimer),
        self<NewsController>());
}

void NewsController::startBannerTimer() {
    if (refreshTimer) refreshTimer->invalidate();
    refreshTimer =
        platform::Timer::scheduled(1.0, platform::Repeats::No, self<NewsController>(),
                                   &NewsController::removeRefreshCountView, platform::RunLoopMode::Common);
}

void NewsController::removeRefreshCountView() {
    auto banner = refreshCountView;
    if (!banner) return;
    platform::View::animate(
        {1.0}, [banner] { banner->setAlpha(0); },
        platform::bindWeak(self<NewsController>(),
                           [banner](NewsController& news) {
                               banner->removeFromSuperview();
                               if (news.refreshCountView == banner) news.refreshCountView.reset();
                               if (news.refreshTimer) news.refreshTimer->invalidate();
                           }),
        self<NewsController>());
}

void NewsController::setSearchAdImg() {
    auto app = AppState::shared();
    ad0019 = app && app->advertList ? app->advertList->ad0019 : nullptr;
    if (!ad0019 || ad0019->index == -1) return;
    auto position = NewsAdRotation::currentPosition(*ad0019);
    if (position && *position < ad0019->adUrl.size()) {
        size_t i = *position;
        m_searchAdAdvId = i < ad0019->advId.size() ? ad0019->advId[i] : "";
        double width = screenWidth();
        platform::RemoteImageViews::setImage(
            searchAdImgView, ad0019->adUrl[i], nullptr,
            platform::bindWeak(self<NewsController>(),
                               [width](NewsController& news,
                                       const platform::Result<std::shared_ptr<platform::Image>>& image) {
                                   if (!image.ok() || !image.value()) return;
                                   auto size = image.value()->size();
                                   if (size.width <= 0) return;
                                   if (size.width < width) {
                                       news.searchAdImgWidth->setConstant(size.width);
                                       news.searchAdImgHeight->setConstant(size.height);
                                   } else {
                                       news.searchAdImgWidth->setConstant(width);
                                       news.searchAdImgHeight->setConstant(width * size.height / size.width);
                                   }
                                   auto frame = news.searchAdImgView->frame();
                                   news.searchAdImgView->setFrame(
                                       {(width - news.searchAdImgWidth->constant()) / 2, frame.y(),
                                        news.searchAdImgWidth->constant(),
                                        news.searchAdImgHeight->constant()});
                               }));
    }
    ad0019->indexPlus();
}

void NewsController::showSearchAdWithIndex(size_t page) {
    auto shown = channel(page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
    bool filled = shown->isFilled();
    table->setBackgroundColor(filled ? platform::Color::clear() : kPageGrey);
    searchAdImgView->setHidden(!filled);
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
    return db && !db->getReaded(newsId).empty();
}

bool NewsController::readMark(const std::string& newsId) {
    // The marks are the account's: another account starts afresh.
    if (auto account = Session::account(); account != m_readMarksAccount) {
        m_readMarks.clear();
        m_readMarksAccount = account;
    }
    auto known = m_readMarks.find(newsId);
    if (known != m_readMarks.end()) return known->second;
    bool read = isRead(newsId);
    m_readMarks.emplace(newsId, read);
    return read;
}

void NewsController::reloadAdsWithIndex(size_t page) {
    auto shown = channel(page);
    auto table = shown ? shown->table() : nullptr;
    if (!table) return;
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
    m_readMarks[id] = true;
    if (kind == NewsKind::Advert) {
        auto jump = adJumpURL.find(id);
        auto advert = advId.find(id);
        FavorInfo favor = NewsOpener::pageFavor(advert == advId.end() ? "" : advert->second, {});
        if (!favor.fId.empty()) count("advClick", favor.fId);
        NewsOpener::open(navigationController(), kind, id, jump == adJumpURL.end() ? "" : jump->second,
                         favor);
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
    const TopInfo* item = carousel->page >= 0 && size_t(carousel->page) < carousel->topInfoList.size()
                              ? &carousel->topInfoList[size_t(carousel->page)]
                              : carousel->shownItem();
    if (item) openTopItem(TopInfo(*item));
}

void NewsController::openTopItem(const TopInfo& item) {
    NewsKind kind = newsKindOf(item.type);
    if (kind != NewsKind::Advert) countChannelView();
    std::string fId = kind != NewsKind::Advert ? item.topId : item.advId.empty() ? "" : item.advId[0];
    FavorInfo favor = NewsOpener::pageFavor(fId, item.shareList);
    NewsOpener::open(navigationController(), kind, item.topId, item.urlList.empty() ? "" : item.urlList[0],
                     favor);
    if (kind == NewsKind::Advert && !favor.fId.empty()) count("advClick", favor.fId);
}

// ---- The search-bar row ---------------------------------------------------------------------------

void NewsController::newsChannelWillBeginDragging(platform::ScrollView&) {
    isPullForRefresh = true;
}

void NewsController::newsChannelDidScroll(platform::ScrollView& table) {
    double y = table.contentOffset().y;
    if (y > kSearchRow && isShowSearchBar) {
        auto inset = table.contentInset();
        inset.top = -kSearchRow;
        table.setContentInset(inset);
        isShowSearchBar = false;
    }
    if (y > kSearchRow || !table.bounces()) {
        isPullForRefresh = false;
        return;
    }
    if (isPullForRefresh && y < 0 && !isShowSearchBar) table.setContentOffset({0, 0});
    if (y == 0 && isPullHeaderRefreshing) {
        std::weak_ptr<platform::ScrollView> weakTable =
            std::static_pointer_cast<platform::ScrollView>(table.shared_from_this());
        platform::RunLoop::main().performAfter(0, self<NewsController>(), [weakTable](NewsController& news) {
            auto strong = weakTable.lock();
            if (!strong) return;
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
                                   [](NewsController& me) {
                                       me.isShowSearchBar = false;
                                       me.isPullHeaderRefreshing = false;
                                       me.isPullForRefresh = false;
                                   }),
                news.self<NewsController>());
        });
        setSearchAdImg();
    }
}

void NewsController::newsChannelDidEndDragging(platform::ScrollView& table) {
    double y = table.contentOffset().y;
    if (y < kSearchAdvertPull) updateStatisticsWithAdvId(m_searchAdAdvId);
    if (isPullHeaderRefreshing || y < kSearchRowSettleFrom || y > kSearchRow) return;
    std::weak_ptr<platform::ScrollView> weakTable =
        std::static_pointer_cast<platform::ScrollView>(table.shared_from_this());
    platform::RunLoop::main().performAfter(0, self<NewsController>(), [weakTable, y](NewsController& news) {
        auto strong = weakTable.lock();
        if (!strong) return;
        bool show = y < kSearchRowShownBelow;
        platform::View::animate(
            {0.3},
            [strong, show] {
                auto inset = strong->contentInset();
                inset.top = show ? 0 : -kSearchRow;
                strong->setContentInset(inset);
            },
            {}, strong);
        strong->setContentOffset({0, show ? 0 : kSearchRow}, true);
        news.isShowSearchBar = show;
    });
}

} // namespace veltrox
