#include "News/NewsController.h"

#include "Account/AccountShell.h"
#include "Common/Util/AppState.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/NoDataView.h"
#include "News/ColumnManageController.h"
#include "News/NewsAdCell.h"
#include "News/NewsAdRotation.h"
#include "News/NewsCell.h"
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
#include "platform/ui/AttributedString.h"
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
constexpr double kTabBar = 49;
constexpr double kSearchRow = SearchBarCell::height;
constexpr double kManageButton = 40;
const platform::Color kPageGrey = platform::Color::rgb(248, 248, 248);
const platform::Color kGreen = platform::Color::rgb(57, 180, 74);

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
    columnManageBtn->setTitleColor(kGreen);
    columnManageBtn->setBackgroundColor(platform::Color::white());
    columnManageBtn->setAccessibilityIdentifier("columnManageBtn");
    newsMainScrollView =
        NewsMainScrollView::create({0, pagesTop(), width, screen.height() - pagesTop() - kTabBar});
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
    auto shown = defaults().stringForKey("kShowedPage");
    if (shown && !shown->empty()) {
        reloadAdsWithIndex(size_t(std::max(0, currentIndex())));
        defaults().removeObject("kShowedPage");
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
    lastLoadTime.clear();
    mainTitleList.clear();
    m_listVersions.clear();
    ++m_pagesVersion;
    m_columnsLoaded = false;
    if (m_columnsFailedView) m_columnsFailedView->setHidden(true);
    newsTopScrollView->initView();
    newsMainScrollView->initView();
    if (HUD) HUD->removeFromSuperview();
    HUD = platform::ProgressHUD::showHUDAddedTo(view(), true);
    HUD->setDelegate(self<NewsController>());
    HUD->setLabelText("加载中");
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
    if (HUD) HUD->hide(true);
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
    if (HUD) HUD->hide(true);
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
        retry->setTitleColor(kGreen);
        retry->setBorderColor(kGreen);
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
        if (!table) {
            mainTitleList.emplace_back(std::nullopt);
            continue;
        }
        mainTitleList.emplace_back(TitleList{});
        table->setDelegate(me);
        table->setDataSource(me);
        for (int kind = 1; kind <= 6; ++kind)
            table->registerCell(NewsRow::reuseIdentifier(NewsRow::Template(kind)),
                                NewsCell::nib(NewsRow::Template(kind)));
        table->registerCell(NewsAdCell::reuseIdentifier, [] { return NewsAdCell::create(); });
        table->registerCell(TopImgCell::reuseIdentifier, [] { return TopImgCell::create(); });
        table->registerCell(SearchBarCell::reuseIdentifier, [] { return SearchBarCell::create(); });
        table->setRefreshHeader(platform::RefreshHeader::create(
            me, platform::bindWeak(me, [page](NewsController& news) { news.headerRereshing(page); }),
            kPageGrey));
        table->setRefreshFooter(platform::RefreshFooter::create(
            me, platform::bindWeak(me, [page](NewsController& news) { news.footerRereshing(page); })));
        table->setSeparatorInset({});
        table->setLayoutMargins({});
        ListTable::hideExtraCellLines(*table);
    }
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
    TitleList* list = listOf(page);
    if (!list) return;
    bool stale = !list->filled;
    if (!stale) {
        auto loaded = lastLoadTime.find(std::to_string(page));
        stale = loaded == lastLoadTime.end() ||
                platform::RunLoop::main().now() - loaded->second > kRefreshInterval;
    }
    if (stale)
        if (auto header = table->refreshHeader()) header->beginRefreshing();
}

void NewsController::doSearch() {
    auto search =
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("newsSearchController");
    if (auto navigation = navigationController(); navigation && search)
        navigation->pushViewController(search, true);
}

void NewsController::topImgCellScrolledWith(const TopInfo& info) {
    if (info.type == "9" && !info.advId.empty()) updateStatisticsWithAdvId(info.advId[0]);
}

void NewsController::scrollTopImgCell() {
    int current = currentIndex();
    if (current < 0) return;
    auto table = newsMainScrollView->tableAt(size_t(current));
    TitleList* list = listOf(size_t(current));
    if (!table || !list || list->topList.size() < 2) return;
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(table->cellForRowAtIndexPath({1, 0}));
    if (!carousel) return;
    if (auto strip = carousel->scrollView.lock()) {
        auto offset = strip->contentOffset();
        strip->setContentOffset({offset.x + strip->bounds().width(), 0}, true);
    }
}

void NewsController::hudWasHidden(platform::ProgressHUD& hud) {
    hud.removeFromSuperview();
    if (HUD.get() == &hud) HUD.reset();
}

void NewsController::showGuide() {
    if (defaults().objectForKey("first_start1")) return;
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
    defaults().setString("first_start1", "1");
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
        lastLoadTime[std::to_string(page)] = platform::RunLoop::main().now();
        loadNews(page, "", Load::FirstPage);
    }
    if (myTimer) myTimer->invalidate();
    myTimer = platform::Timer::scheduled(kRefreshInterval, platform::Repeats::Yes, self<NewsController>(),
                                         &NewsController::autoReresh);
}

void NewsController::footerRereshing(size_t page) {
    TitleList* list = listOf(page);
    auto table = newsMainScrollView->tableAt(page);
    if (!list || !table) return;
    // An empty list has no last item to go on from: it has ended too.
    if (list->newsList.empty() ||
        list->newsList.size() >= size_t(std::max(0, platform::Text::intValue(list->newsListCount)))) {
        WiFiUtil::showMessage("亲，您已看完全部内容哦");
        if (auto footer = table->refreshFooter()) footer->endRefreshing();
        return;
    }
    loadNews(page, list->newsList.back().newsId, Load::NextPage);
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
    request.pagesVersion = m_pagesVersion;
    request.listVersion = m_listVersions[page];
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
    if (request.pagesVersion != m_pagesVersion) return;
    TitleList* list = listOf(request.page);
    auto table = newsMainScrollView->tableAt(request.page);
    if (!list || !table) return;
    if (request.kind == Load::FirstPage) {
        saveUpdateTimeWithColumnId(request.columnId, reply.updateTime.value_or(""));
        *list = reply.titleList;
        ++m_listVersions[request.page];
    } else if (request.listVersion == m_listVersions[request.page]) {
        // A next page of a list that a first page has replaced meanwhile would not follow on.
        list->newsList.insert(list->newsList.end(), reply.titleList.newsList.begin(),
                              reply.titleList.newsList.end());
    }
    table->reloadData();
    int current = currentIndex();
    if (current >= 0 && newsMainScrollView->tableAt(size_t(current))) showSearchAdWithIndex(size_t(current));
    endLoading(request);
    if (request.kind == Load::FirstPage && request.sentMarker)
        showRefreshNewsCount(platform::Text::intValue(reply.updateNum.value_or("")));
}

void NewsController::titleListFailed(const ListRequest& request, const platform::Error& error) {
    if (request.pagesVersion != m_pagesVersion) return;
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
    auto stored = defaults().dictionaryForKey("updateTime");
    if (!stored) return {};
    auto found = stored->find(columnId);
    if (found == stored->end() || !found->second.string()) return {};
    return *found->second.string();
}

void NewsController::saveUpdateTimeWithColumnId(const std::string& columnId, const std::string& updateTime) {
    if (updateTime.empty()) return;
    auto stored = defaults().dictionaryForKey("updateTime").value_or(platform::PlistValue::Dictionary{});
    stored[columnId] = platform::PlistValue(updateTime);
    defaults().setObject("updateTime", platform::PlistValue(std::move(stored)));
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
    auto table = newsMainScrollView->tableAt(page);
    TitleList* list = listOf(page);
    if (!table || !list) return;
    bool filled = !list->topList.empty() || !list->newsList.empty();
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

int NewsController::pageOf(const platform::View& table) const {
    return newsMainScrollView->indexOfPage(table);
}

TitleList* NewsController::listOf(size_t page) {
    if (page >= mainTitleList.size() || !mainTitleList[page]) return nullptr;
    return &*mainTitleList[page];
}

NewsInfo* NewsController::itemAt(size_t page, platform::IndexPath path) {
    TitleList* list = listOf(page);
    if (!list || path.section != 1) return nullptr;
    int row = path.row - (list->topList.empty() ? 0 : 1);
    if (row < 0 || size_t(row) >= list->newsList.size()) return nullptr;
    return &list->newsList[size_t(row)];
}

bool NewsController::isRead(const std::string& newsId) {
    auto db = SQLiteUtil::use();
    return db && !db->getReaded(newsId).empty();
}

int NewsController::tableView_numberOfRowsInSection(platform::TableView& table, int section) {
    if (section == 0) return 1;
    int page = pageOf(table);
    TitleList* list = page < 0 ? nullptr : listOf(size_t(page));
    if (!list) return 0;
    table.setSeparatorStyle(list->newsList.empty() ? platform::TableViewCellSeparatorStyle::None
                                                   : platform::TableViewCellSeparatorStyle::SingleLine);
    return int(list->newsList.size()) + (list->topList.empty() ? 0 : 1);
}

std::shared_ptr<platform::TableViewCell>
NewsController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<SearchBarCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath(SearchBarCell::reuseIdentifier, path));
        if (cell) cell->delegate = self<NewsController>();
        return cell;
    }
    int page = pageOf(table);
    TitleList* list = page < 0 ? nullptr : listOf(size_t(page));
    if (list && !list->topList.empty() && path.row == 0) return carouselCell(table, *list);
    NewsInfo* item = page < 0 ? nullptr : itemAt(size_t(page), path);
    if (!item) return platform::TableViewCell::create();
    if (item->type == "9") return advertCell(table, *item);
    return newsCell(table, size_t(page), *item);
}

std::shared_ptr<platform::TableViewCell> NewsController::carouselCell(platform::TableView& table,
                                                                      const TitleList& list) {
    auto cell = std::dynamic_pointer_cast<TopImgCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(TopImgCell::reuseIdentifier, {1, 0}));
    if (!cell) return platform::TableViewCell::create();
    auto frame = cell->frame();
    cell->setFrame({frame.x(), frame.y(), frame.width(), view()->bounds().width() * 0.5});
    cell->topInfoList = list.topList;
    cell->updateUI();
    cell->delegate = self<NewsController>();
    // One recogniser per cell: a reused carousel must not open an item twice per tap.
    if (cell->gestureRecognizers().empty())
        cell->addGestureRecognizer(
            platform::TapGestureRecognizer::create(self<NewsController>(), &NewsController::singleTap));
    return cell;
}

std::shared_ptr<platform::TableViewCell> NewsController::advertCell(platform::TableView& table,
                                                                    NewsInfo& item) {
    auto cell = std::dynamic_pointer_cast<NewsAdCell>(
        table.dequeueReusableCellWithIdentifier(NewsAdCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    cell->creative = -1;
    auto app = AppState::shared();
    if (app) {
        if (auto shown = NewsAdRotation::draw(app->advDict, item)) {
            cell->creative = int(shown->creative);
            if (!shown->image.empty()) platform::RemoteImageViews::setImage(cell->image, shown->image);
            if (shown->hasJumpUrl) adJumpURL[item.newsId] = shown->jumpUrl;
            adNewsId = item.newsId;
            if (shown->hasAdvId) {
                advId[item.newsId] = shown->advId;
                // Only an id this drawing recorded counts as a view of what the row shows.
                updateStatisticsWithAdvId(shown->advId);
            }
        }
    }
    item.cellHeight = NewsRow::advertHeight(screenWidth());
    return cell;
}

std::shared_ptr<platform::TableViewCell> NewsController::newsCell(platform::TableView& table, size_t page,
                                                                  NewsInfo& item) {
    auto kind = NewsRow::templateOf(item.newsTemplate);
    auto cell = std::dynamic_pointer_cast<NewsCell>(
        table.dequeueReusableCellWithIdentifier(NewsRow::reuseIdentifier(kind)));
    if (!cell) return platform::TableViewCell::create();
    double width = screenWidth();
    cell->shownId = item.newsId;
    cell->read = readMark(item.newsId);
    auto color = NewsRow::titleColor(cell->read);
    auto image = [&item](const std::shared_ptr<platform::ImageView>& view, size_t at) {
        if (view && at < item.imgList.size() && !item.imgList[at].empty())
            platform::RemoteImageViews::setImage(view, item.imgList[at]);
    };
    if (kind != NewsRow::Template::Cell6) {
        cell->title->setText(item.title);
        cell->title->setTextColor(color);
        cell->author->setText(item.author);
        cell->content->setText(item.content);
        if (kind == NewsRow::Template::Cell3) {
            image(cell->img1, 0);
            image(cell->img2, 1);
            image(cell->img3, 2);
        } else {
            image(cell->image, 0);
        }
        NewsRow::applyTag(*cell->newsTag, item.label);
        item.cellHeight = NewsRow::height(kind, item, width);
        cell->setNeedsLayout();
        return cell;
    }

    // A text post: its content is cut and measured once, when it is first drawn.
    cell->content->setTextColor(color);
    double textHeight = NewsRow::measureTextPost(item, width);
    cell->textHeight = textHeight;
    cell->content->setNumberOfLines(0);
    platform::AttributedString text(item.content);
    text.addFont({0, platform::Text::utf16Length(item.content)},
                 platform::Font::systemFont(NewsRow::kTextPostFont));
    text.setLineSpacing(NewsRow::kTextPostLineSpacing);
    cell->content->setAttributedText(text);
    double imageHeight = 0;
    if (!item.imgList.empty()) {
        cell->image->setHidden(false);
        cell->imgToContent->setConstant(8);
        std::string newsId = item.newsId;
        platform::RemoteImageViews::setImage(
            cell->image, item.imgList[0], nullptr,
            platform::bindWeak(
                self<NewsController>(),
                [page, newsId, width, weakCell = std::weak_ptr<NewsCell>(cell)](
                    NewsController& news, const platform::Result<std::shared_ptr<platform::Image>>& image) {
                    auto shown = weakCell.lock();
                    if (!image.ok() || !image.value() || !shown || shown->shownId != newsId) return;
                    auto size = image.value()->size();
                    if (size.width <= 0) return;
                    double height = (width - 16) * size.height / size.width;
                    shown->imgHeight->setConstant(height);
                    shown->setNeedsLayout();
                    news.textPostImageArrived(page, newsId, height);
                }));
        // A picture the loader had at hand is already in place.
        if (auto shown = cell->image->image(); shown && shown->size().width > 0)
            imageHeight = (width - 16) * shown->size().height / shown->size().width;
        cell->imgHeight->setConstant(imageHeight);
    } else {
        cell->imgHeight->setConstant(0);
        cell->imgToContent->setConstant(0);
        cell->image->setHidden(true);
    }
    cell->author->setText(item.author);
    NewsRow::applyTag(*cell->newsTag, item.label);
    cell->newsTagWidth->setConstant(
        item.label.empty() ? 0 : 11.0 * double(platform::Text::utf16Length(item.label)) + 4);
    item.cellHeight = NewsRow::textPostHeight(item, textHeight, imageHeight);
    cell->rowHeight = item.cellHeight;
    cell->setNeedsLayout();
    return cell;
}

void NewsController::textPostImageArrived(size_t page, const std::string& newsId, double imageHeight) {
    TitleList* list = listOf(page);
    if (!list) return;
    for (size_t i = 0; i < list->newsList.size(); ++i) {
        NewsInfo& item = list->newsList[i];
        if (item.newsId != newsId) continue;
        double height =
            NewsRow::textPostHeight(item, NewsRow::measureTextPost(item, screenWidth()), imageHeight);
        if (std::abs(height - item.cellHeight) < 0.5) return;
        item.cellHeight = height;
        platform::IndexPath path{1, int(i) + (list->topList.empty() ? 0 : 1)};
        // Drawn again once the current drawing is over; the picture is then at hand.
        platform::RunLoop::main().performAfter(0, self<NewsController>(), [page, path](NewsController& news) {
            if (auto table = news.newsMainScrollView->tableAt(page))
                table->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
        });
        return;
    }
}

double NewsController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                         platform::IndexPath path) {
    if (path.section == 0) return kSearchRow;
    int page = pageOf(table);
    TitleList* list = page < 0 ? nullptr : listOf(size_t(page));
    if (list && !list->topList.empty() && path.row == 0) return view()->bounds().width() * 0.5;
    NewsInfo* item = page < 0 ? nullptr : itemAt(size_t(page), path);
    if (!item) return 0;
    // A text post is measured when it is first drawn (the table then asks the cell); until then
    // its estimate stands in. A list of thousands of posts measures only those that show.
    if (isTextPost(*item)) return platform::TableView::automaticDimension;
    // Any other row not drawn yet takes its template's height, as its drawing will.
    if (item->cellHeight <= 0) item->cellHeight = NewsRow::height(*item, screenWidth());
    return item->cellHeight;
}

double NewsController::tableView_estimatedHeightForRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    int page = pageOf(table);
    NewsInfo* item = page < 0 ? nullptr : itemAt(size_t(page), path);
    if (!item) return table.estimatedRowHeight();
    return item->cellHeight > 0 ? item->cellHeight : NewsRow::estimatedHeight(*item, screenWidth());
}

bool NewsController::isTextPost(const NewsInfo& item) {
    return item.type != "9" && NewsRow::templateOf(item.newsTemplate) == NewsRow::Template::Cell6;
}

bool NewsController::readMark(const std::string& newsId) {
    // The marks are the account's: another account starts afresh.
    if (auto account = defaults().stringForKey("userAccount").value_or(""); account != m_readMarksAccount) {
        m_readMarks.clear();
        m_readMarksAccount = account;
    }
    auto known = m_readMarks.find(newsId);
    if (known != m_readMarks.end()) return known->second;
    bool read = isRead(newsId);
    m_readMarks.emplace(newsId, read);
    return read;
}

void NewsController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                 platform::TableViewCell& cell,
                                                                 platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void NewsController::reloadAdsWithIndex(size_t page) {
    auto table = newsMainScrollView->tableAt(page);
    TitleList* list = listOf(page);
    if (!table || !list) return;
    std::vector<platform::IndexPath> rows;
    int offset = list->topList.empty() ? 0 : 1;
    for (size_t i = 0; i < list->newsList.size(); ++i)
        if (list->newsList[i].type == "9") rows.push_back({1, int(i) + offset});
    if (!rows.empty()) table->reloadRowsAtIndexPaths(rows, platform::TableViewRowAnimation::None);
}

// ---- Opening items --------------------------------------------------------------------------------

void NewsController::countChannelView() {
    int current = currentIndex();
    if (current >= 0 && size_t(current) < columnList.addColumnList.size())
        count("channelView", columnList.addColumnList[size_t(current)].columnId);
}

void NewsController::tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0) return;
    int page = pageOf(table);
    NewsInfo* item = page < 0 ? nullptr : itemAt(size_t(page), path);
    if (!item) return; // the carousel row has its own tap
    openItem(size_t(page), *item, path, table);
}

void NewsController::openItem(size_t page, NewsInfo& item, platform::IndexPath path,
                              platform::TableView& table) {
    if (!columnList.addColumnList.empty() && item.type != "9") countChannelView();
    auto navigation = navigationController();
    auto markRead = [this, &item] {
        NewsOpener::markRead(item.newsId);
        m_readMarks[item.newsId] = true;
    };
    std::string id = item.newsId;
    if (item.type == "1") {
        markRead();
        NewsOpener::openSpecial(navigation, id);
    } else if (item.type == "2") {
        markRead();
        NewsOpener::openGallery(navigation, id, NewsOpener::galleryFavor(id));
    } else if (item.type == "9") {
        auto jump = adJumpURL.find(id);
        auto advert = advId.find(id);
        FavorInfo favor = NewsOpener::pageFavor(advert == advId.end() ? "" : advert->second, {});
        markRead();
        if (!favor.fId.empty()) count("advClick", favor.fId);
        if (jump != adJumpURL.end() && !jump->second.empty())
            NewsOpener::openWebPage(navigation, jump->second, favor);
        return;
    } else {
        std::string url = item.urlList.empty() ? "" : item.urlList[0];
        markRead();
        FavorInfo favor = NewsOpener::pageFavor(id, item.shareList);
        if (!url.empty()) NewsOpener::openWebPage(navigation, url, favor);
    }
    int current = currentIndex();
    if (current >= 0) reloadAdsWithIndex(size_t(current));
    if (pageOf(table) == int(page))
        table.reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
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
    if (item.type != "9") countChannelView();
    auto navigation = navigationController();
    std::string url = item.urlList.empty() ? "" : item.urlList[0];
    if (item.type == "1") {
        NewsOpener::openSpecial(navigation, item.topId);
    } else if (item.type == "2") {
        NewsOpener::openGallery(navigation, item.topId, NewsOpener::galleryFavor(item.topId));
    } else if (item.type == "9") {
        FavorInfo favor = NewsOpener::pageFavor(item.advId.empty() ? "" : item.advId[0], item.shareList);
        if (!url.empty()) NewsOpener::openWebPage(navigation, url, favor);
        if (!favor.fId.empty()) count("advClick", favor.fId);
    } else {
        FavorInfo favor = NewsOpener::pageFavor(item.topId, item.shareList);
        if (!url.empty()) NewsOpener::openWebPage(navigation, url, favor);
    }
}

// ---- The search-bar row ---------------------------------------------------------------------------

void NewsController::scrollViewWillBeginDragging(platform::ScrollView&) {
    isPullForRefresh = true;
}

void NewsController::scrollViewDidScroll(platform::ScrollView& table) {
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

void NewsController::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& table, bool) {
    double y = table.contentOffset().y;
    if (y < -64) updateStatisticsWithAdvId(m_searchAdAdvId);
    if (isPullHeaderRefreshing || y < -3 || y > kSearchRow) return;
    std::weak_ptr<platform::ScrollView> weakTable =
        std::static_pointer_cast<platform::ScrollView>(table.shared_from_this());
    platform::RunLoop::main().performAfter(0, self<NewsController>(), [weakTable, y](NewsController& news) {
        auto strong = weakTable.lock();
        if (!strong) return;
        bool show = y < 30.8;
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
