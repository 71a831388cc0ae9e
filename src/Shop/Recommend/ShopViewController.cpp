/*
 * Shows one of three app categories below an advert row. A segment change or a swipe starts the
 * refresh header, whose callback asks for a first page; the footer asks for the next one. Each
 * request carries its Load to both callbacks, and AppPages decides from it whether the answer
 * still counts. Row 0 is the advert, so the app at index i sits in row i + 1. m_advert holds what
 * the advert row was last filled with, and both the tap and the view count read it.
 */
#include "Shop/Recommend/ShopViewController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/FavorInfo.h"
#include "Service/ServiceContext.h"
#include "Service/ShopService.h"
#include "Shop/Recommend/AppLink.h"
#include "Shop/Recommend/ShopAdCell.h"
#include "Shop/Recommend/ShopCell.h"
#include "Shop/Recommend/ShopTopicController.h"
#include "WiFi/WebViewController.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace veltrox {

namespace {
constexpr double kTopBarHeight = 64;
constexpr const char* kAdvertPlaceholder = "shop_default_img";
} // namespace

std::shared_ptr<ShopViewController> ShopViewController::create() {
    return std::shared_ptr<ShopViewController>(new ShopViewController());
}

void ShopViewController::viewDidLoad() {
    auto self = this->self<ShopViewController>();
    auto screen = platform::Screen::main().bounds();
    view()->setBackgroundColor(platform::Color::white());

    auto bar = platform::View::create({0, 0, screen.width(), kTopBarHeight});
    bar->setBackgroundColor(ScreenKit::green());
    // At 44 points high from y 20, the button ends at 64, the foot of the bar.
    auto back = platform::Button::create(platform::ButtonType::Custom, {0, 20, 44, 44});
    back->setImage(platform::Image::named("nav_btn_back"));
    back->setAccessibilityIdentifier("shop_back");
    back->addTarget(self, platform::ControlEvent::TouchUpInside, &ShopViewController::doBack);
    // The order of the titles matters: categoryId() and slotForSegment() both work from the
    // segment's index. On a screen 320 wide the control starts at (320 - 240) / 2 = 40.
    segment = platform::SegmentedControl::create({"精品推荐", "出行必备", "休闲游戏"},
                                                 {(screen.width() - 240) / 2, 27, 240, 30});
    segment->setAccessibilityIdentifier("shopCategories");
    segment->setTintColor(platform::Color::white());
    segment->setSelectedSegmentIndex(0);
    segment->addTarget(self, platform::ControlEvent::ValueChanged, &ShopViewController::doSelect);
    bar->addSubview(back);
    bar->addSubview(segment);
    view()->addSubview(bar);

    myTableView = ListTable::create(self, ShopCell::reuseIdentifier, [] { return ShopCell::loadFromNib(); });
    myTableView->setAccessibilityIdentifier("recommendedApps");
    // Under the screen's own bar, down to the foot of its view, following the view's size.
    const auto bounds = view()->bounds();
    myTableView->setFrame({0, kTopBarHeight, bounds.width(), bounds.height() - kTopBarHeight});
    // A second kind of cell beside ShopCell, for row 0.
    myTableView->registerCell(ShopAdCell::reuseIdentifier, [] { return ShopAdCell::loadFromNib(); });
    myTableView->setRefreshHeader(platform::RefreshHeader::create(
        self, platform::bindWeak(self, &ShopViewController::headerRereshing)));
    myTableView->setRefreshFooter(platform::RefreshFooter::create(
        self, platform::bindWeak(self, &ShopViewController::footerRereshing)));

    // Comes after the segment, the table and its header are set up: the load reads the category
    // from the segment and the refresh runs on the header.
    startHeaderRefresh();

    // One recognizer for each direction; both call handleSwipeFrom(), which tells them apart with
    // accepts().
    for (auto direction : {platform::SwipeDirection::Left, platform::SwipeDirection::Right}) {
        auto swipe = platform::SwipeGestureRecognizer::create(self, &ShopViewController::handleSwipeFrom);
        swipe->setDirection(direction);
        view()->addGestureRecognizer(swipe);
    }
}

void ShopViewController::viewWillAppear(bool) {
    // The screen draws its own bar, so the navigation bar is hidden while it shows and given back
    // in viewWillDisappear().
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // Counts a view again on coming back to the screen. The id is empty until an advert has been
    // filled in, and then nothing is counted.
    if (!m_advert.advId.empty()) updateAdvViewStatistics();
}

void ShopViewController::viewWillDisappear(bool) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void ShopViewController::doBack() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

std::string ShopViewController::categoryId() const {
    // Segments 0, 1 and 2 become the ids "1", "2" and "3", used both to ask for the list and to
    // count downloads.
    return std::to_string(segment->selectedSegmentIndex() + 1);
}

void ShopViewController::startHeaderRefresh() {
    // A header already running for another category (or an earlier pull) is overtaken: the new
    // first page is asked for at once, and the earlier reply will be stale.
    auto header = myTableView->refreshHeader();
    if (header->isRefreshing())
        headerRereshing();
    else
        header->beginRefreshing();
}

void ShopViewController::doSelect() {
    startHeaderRefresh();
}

void ShopViewController::handleSwipeFrom(platform::GestureRecognizer& recognizer) {
    auto* swipe = dynamic_cast<platform::SwipeGestureRecognizer*>(&recognizer);
    if (!swipe) return;
    int index = segment->selectedSegmentIndex();
    // The ends do not wrap round: a left swipe at index 2 and a right swipe at index 0 change
    // nothing and load nothing.
    if (swipe->accepts(platform::SwipeDirection::Left) && index + 1 <= 2) {
        // The index is set before the refresh starts, because the request takes its category from
        // the segment.
        segment->setSelectedSegmentIndex(index + 1);
        startHeaderRefresh();
    } else if (swipe->accepts(platform::SwipeDirection::Right) && index >= 1) {
        segment->setSelectedSegmentIndex(index - 1);
        startHeaderRefresh();
    }
}

void ShopViewController::headerRereshing() {
    // first() makes all earlier loads stale before the new request is sent, so a late reply for
    // another category cannot replace this one's apps.
    loadDate(m_pages.first());
    if (!m_advert.advId.empty()) updateAdvViewStatistics();
}

void ShopViewController::footerRereshing() {
    // The list is complete at the total; without a last app there is nothing to ask after.
    auto next = m_pages.next();
    if (!next) {
        // No request goes out here, so no callback would come to stop the footer.
        myTableView->refreshFooter()->endRefreshing();
        return;
    }
    loadDate(*next);
}

void ShopViewController::loadDate(const Load& load) {
    auto self = this->self<ShopViewController>();
    // The category is read when the request is made, while `load` is copied into both callbacks,
    // so an answer is judged by the load it belongs to and not by the segment's state at its
    // arrival.
    ShopService::getAppList(
        {{"id", categoryId()}, {"start", load.start}},
        platform::bindWeak(self, [load](ShopViewController& screen,
                                        const AppList& list) { screen.listDidLoad(load, list); }),
        platform::bindWeak(self, [load](ShopViewController& screen, const platform::Error& error) {
            screen.listDidFail(load, error);
        }));
}

void ShopViewController::listDidLoad(const Load& load, const AppList& list) {
    if (!m_pages.apply(load, list)) {
        // A stale next page still has to stop the footer it started. A stale first page leaves the
        // header alone, as that belongs to the newer first page.
        if (!load.firstPage()) myTableView->refreshFooter()->endRefreshing();
        return;
    }
    // Comes before reloadData(), because fillAdvert() reads the slot's current position when the
    // table asks for row 0. It runs for next pages as well as first ones.
    if (auto slot = slotForSegment(segment->selectedSegmentIndex())) slot->indexPlus();
    myTableView->reloadData();
    endRefreshing(load);
}

void ShopViewController::listDidFail(const Load& load, const platform::Error& error) {
    // A stale failure is treated like a stale reply and shows no message, since the user has
    // already asked for something newer.
    if (m_pages.isStale(load)) {
        if (!load.firstPage()) myTableView->refreshFooter()->endRefreshing();
        return;
    }
    endRefreshing(load);
    WiFiUtil::showMessage(error.description);
}

void ShopViewController::endRefreshing(const Load& load) {
    if (load.firstPage())
        myTableView->refreshHeader()->endRefreshing();
    else
        myTableView->refreshFooter()->endRefreshing();
}

// Null without an advert list or for an index outside 0 to 2, and the slot itself may be null, so
// callers test the result or pass it to advertOf(), which accepts null.
std::shared_ptr<AdvertInfo> ShopViewController::slotForSegment(int index) {
    auto list = ServiceContext::current().advertList();
    if (!list) return nullptr;
    switch (index) {
    case 0:
        return list->ad0006;
    case 1:
        return list->ad0007;
    case 2:
        return list->ad0008;
    default:
        return nullptr;
    }
}

void ShopViewController::updateAdvViewStatistics() {
    if (auto db = SQLiteUtil::use()) db->updateStatisticsWithName("advView", m_advert.advId);
}

int ShopViewController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    // The advert row is there even when no apps are held, so the count is at least 1.
    return int(m_pages.apps().size()) + 1;
}

std::shared_ptr<platform::TableViewCell>
ShopViewController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    if (path.row == 0) {
        auto cell = std::dynamic_pointer_cast<ShopAdCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath(ShopAdCell::reuseIdentifier, path));
        // Set on each use, as a reused cell may not have it yet; the cell holds it weakly and does
        // not keep the screen alive.
        cell->delegate = self<ShopViewController>();
        fillAdvert(*cell);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ShopCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(ShopCell::reuseIdentifier, path));
    // Row 1 shows the app at index 0.
    cell->show(m_pages.apps().at(size_t(path.row - 1)));
    return cell;
}

void ShopViewController::fillAdvert(ShopAdCell& cell) {
    // Each filling starts afresh, so a tap never opens or counts an advert the row no longer shows.
    auto placeholder = platform::Image::named(kAdvertPlaceholder);
    // Cancelled before the placeholder goes in, so a picture still loading for the former advert
    // cannot land on top of it.
    platform::RemoteImageViews::cancel(*cell.adImg);
    cell.adImg->setImage(placeholder);
    // The temporary shared_ptr holds the slot until the call is over, and the Advert owns copies
    // of its strings, so m_advert does not depend on the slot afterwards.
    m_advert = AppPages::advertOf(slotForSegment(segment->selectedSegmentIndex()).get());
    if (m_advert.picture) platform::RemoteImageViews::setImage(cell.adImg, m_advert.img, placeholder);
}

double ShopViewController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    // Has to come first: for row 0, path.row - 1 is -1, which as size_t is the largest value and
    // would give the row an app's height of 90 in place of 130.
    if (path.row == 0) return ShopAdCell::rowHeight;
    const auto& apps = m_pages.apps();
    if (size_t(path.row - 1) >= apps.size()) return ShopCell::rowHeight;
    return ShopCell::heightFor(apps[size_t(path.row - 1)], table.bounds().width());
}

void ShopViewController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                     platform::TableViewCell& cell,
                                                                     platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void ShopViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    const auto& apps = m_pages.apps();
    // With 20 apps, rows 1 to 20 pass. Row 0 is left out because the advert's own button handles
    // its tap.
    if (path.row == 0 || size_t(path.row) > apps.size()) return;
    table.deselectRowAtIndexPath(path, true);
    AppLink::open(apps[size_t(path.row - 1)], categoryId());
}

void ShopViewController::adOnClick() {
    auto navigation = navigationController();
    const std::string& url = m_advert.url;
    // The link is empty for a text advert or none at all, and then the tap is not counted either.
    if (url.empty() || !navigation) return;
    // Matches "https" links too.
    if (url.starts_with("http")) {
        auto favor = std::make_shared<FavorInfo>(
            FavorInfo::advertPage(m_advert.advId, url, m_advert.title, m_advert.img));
        if (auto db = SQLiteUtil::use()) db->updateStatisticsWithName("advClick", favor->fId);
        WebViewController::open(navigation, url, favor);
    } else if (url.starts_with("appList")) {
        auto topic =
            platform::Storyboard::named("Main")->instantiate<ShopTopicController>("shopTopicController");
        if (!topic) return;
        // All three inputs are set before the push, since the topic page uses topicID as soon as
        // its view loads.
        topic->imgUrl = m_pages.lastReply().imgUrl;
        topic->summary = m_pages.lastReply().summary;
        // Drops "appList" and the one character after it: "appList/12" gives "12". The length test
        // keeps substr(8) from throwing on a bare "appList", which is only 7 long and gives an
        // empty id.
        topic->topicID = url.size() > 8 ? url.substr(8) : std::string();
        navigation->pushViewController(topic, true);
    }
}

} // namespace veltrox
