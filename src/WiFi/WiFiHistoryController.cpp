/*
 * Shows the usage history as a summary strip over a table whose rows arrive page by page. A pull
 * or the load-more footer picks a Paging ask, loadWiFiInfo sends it, and infoDidLoad or
 * infoDidFail gets the answer together with that same ask, so it can be matched with the rows it
 * was meant for. m_loading and isHeaderRereshing together tell which kind of load is out and which
 * refresh control has to be ended.
 */
#include "WiFi/WiFiHistoryController.h"

#include "Common/Views/ScreenKit.h"
#include "WiFi/HistoryColumns.h"
#include "WiFi/WiFiHistoryCell.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/WiFiService.h"

#include "platform/foundation/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TextRange.h"

#include <algorithm>

namespace veltrox {

namespace {

constexpr double kSummaryHeight = 64;
const platform::Color kSystemYellow{1, 1, 0, 1};
const platform::Color kOddRow{249 / 255.0, 249 / 255.0, 249 / 255.0, 1};

} // namespace

std::shared_ptr<WiFiHistoryController> WiFiHistoryController::create() {
    return std::shared_ptr<WiFiHistoryController>(new WiFiHistoryController());
}

void WiFiHistoryController::viewDidLoad() {
    setTitle("使用记录");
    // Needs the controller to be owned by a shared_ptr already, as create() makes it.
    auto self = this->self<WiFiHistoryController>();
    addBackItem();
    enableSwipeBack();

    const auto bounds = view()->bounds();
    view()->setBackgroundColor(platform::Color::white());
    auto summary = platform::View::create({0, 0, bounds.size.width, kSummaryHeight});
    summary->setBackgroundColor(ScreenKit::green());
    historyLabel = platform::Label::create({16, 0, bounds.size.width - 32, kSummaryHeight});
    historyLabel->setNumberOfLines(0);
    historyLabel->setFont(platform::Font::systemFont(14));
    historyLabel->setTextColor(platform::Color::white());
    summary->addSubview(historyLabel);
    view()->addSubview(summary);

    myTableView = platform::TableView::create(
        {0, kSummaryHeight, bounds.size.width, bounds.size.height - kSummaryHeight});
    myTableView->registerCell(WiFiHistoryCell::reuseIdentifier, [] { return WiFiHistoryCell::create(); });
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    // The handler is bound weakly: the controller holds the table, and a strong capture in it
    // would close an ownership cycle.
    myTableView->setRefreshHeader(platform::RefreshHeader::create(
        self, platform::bindWeak(self, &WiFiHistoryController::headerRereshing), platform::Color::white()));
    myTableView->setRefreshFooter(platform::RefreshFooter::create(
        self, platform::bindWeak(self, &WiFiHistoryController::footerRereshing)));
    view()->addSubview(myTableView);

    usageList.clear();
    // Begun last, because the answer to the first load uses the label, the table and both refresh
    // controls set up above.
    myTableView->refreshHeader()->beginRefreshing();
}

void WiFiHistoryController::viewDidLayoutSubviews() {
    // Made at the screen's size; the navigation controller then ends the page under its bar.
    const auto bounds = view()->bounds();
    // Under a height of 64 the difference turns negative, so it is held at 0.
    myTableView->setFrame(
        {0, kSummaryHeight, bounds.width(), std::max(0.0, bounds.height() - kSummaryHeight)});
}

void WiFiHistoryController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    SQLiteUtil::countStatistic("wifiHistory", "");
}

// The request is cancelled before the screen goes. An answer that still arrives after the
// controller is destroyed is stopped by the weak bindings in loadWiFiInfo.
void WiFiHistoryController::doBack() {
    WiFiService::cancelRequst();
    PushedScreen::doBack();
}

void WiFiHistoryController::headerRereshing() {
    // Tested before the flag below is overwritten: its old value is what tells a running load-more
    // from an earlier pull.
    if (m_loading && !isHeaderRereshing) {
        // A load-more on its way is overtaken: the first page replaces every row it would append to.
        myTableView->refreshFooter()->endRefreshing();
    }
    isHeaderRereshing = true;
    loadWiFiInfo(m_paging.first());
}

void WiFiHistoryController::footerRereshing() {
    auto footer = myTableView->refreshFooter();
    if (m_loading && isHeaderRereshing) {
        // The first page is on its way and replaces every row: nothing to append to yet.
        footer->endRefreshing();
        return;
    }
    // With 30 rows and a count of "30" the list is complete; with "31" another page is asked. No
    // rows and a count that parses to 0 also end here.
    if (int64_t(usageList.size()) >= platform::Text::longLongValue(usageInfoList.count)) {
        WiFiUtil::showMessage("亲，您已看完全部内容哦");
        footer->endRefreshing();
        return;
    }
    isHeaderRereshing = false;
    // The last row's date marks where the next page starts; without rows the date is empty.
    loadWiFiInfo(m_paging.ask(usageList.empty() ? std::string() : usageList.back().date));
}

void WiFiHistoryController::loadWiFiInfo(const Paging::Ask& ask) {
    m_loading = true;
    auto self = this->self<WiFiHistoryController>();
    // Both closures copy `ask`, since the reference may be gone by the time the answer comes.
    WiFiService::getWiFiInfoForMonth(
        {{"date", ask.after}},
        platform::bindWeak(self, [ask](WiFiHistoryController& me,
                                       const UsageInfoList& reply) { me.infoDidLoad(ask, reply); }),
        platform::bindWeak(self, [ask](WiFiHistoryController& me, const platform::Error& error) {
            me.infoDidFail(ask, error);
        }));
}

bool WiFiHistoryController::isCurrent(const Paging::Ask& ask) const {
    // Stays unset when there are no rows, which is different from a last row with an empty date.
    std::optional<std::string> last;
    if (!usageList.empty()) last = usageList.back().date;
    return Paging::applies(ask, m_paging.generation(), last);
}

// apply() works on usageList before the table reloads from it. A rejected answer returns before
// m_loading is cleared, because that flag then belongs to the newer load.
void WiFiHistoryController::infoDidLoad(const Paging::Ask& ask, const UsageInfoList& reply) {
    // An overtaken load's answer would end the wrong refresh: only the load that is current applies.
    if (!m_paging.apply(usageList, ask, reply.usageList, &UsageInfo::date)) return;
    m_loading = false;
    // Kept for its totals: the summary reads time and flow, the footer reads count. The table
    // draws from usageList instead.
    usageInfoList = reply;
    showSummary();
    myTableView->reloadData();
    endRefreshing();
}

// The listed rows stay as they are after a failure, so the next load-more asks after the same date
// again.
void WiFiHistoryController::infoDidFail(const Paging::Ask& ask, const platform::Error& error) {
    if (!isCurrent(ask)) return;
    m_loading = false;
    endRefreshing();
    WiFiUtil::showMessage(error.description);
}

// Relies on isHeaderRereshing still describing the current load: footerRereshing returns without
// changing it while a first page is on its way.
void WiFiHistoryController::endRefreshing() {
    if (isHeaderRereshing)
        myTableView->refreshHeader()->endRefreshing();
    else
        myTableView->refreshFooter()->endRefreshing();
}

void WiFiHistoryController::showSummary() {
    const std::string before = "您已累计使用VeltroxWiFi免费网络";
    const std::string middle = "分钟，累计节约";
    platform::AttributedString text(before + usageInfoList.time + middle + usageInfoList.flow + "MB流量。");
    // Colour ranges count UTF-16 units, while std::string counts bytes. The opening text has 21
    // units, so a time of "120" is coloured at 21 for 3, and the traffic, after 7 more units,
    // starts at 31.
    const size_t timeAt = platform::Text::utf16Length(before);
    const size_t timeLength = platform::Text::utf16Length(usageInfoList.time);
    const size_t flowAt = timeAt + timeLength + platform::Text::utf16Length(middle);
    text.addColor({timeAt, timeLength}, kSystemYellow);
    text.addColor({flowAt, platform::Text::utf16Length(usageInfoList.flow)}, kSystemYellow);
    historyLabel->setAttributedText(text);
}

int WiFiHistoryController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(usageList.size());
}

std::shared_ptr<platform::TableViewCell>
WiFiHistoryController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WiFiHistoryCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(WiFiHistoryCell::reuseIdentifier, path));
    // A row past the end of the list gets a plain cell instead of reading outside the vector.
    if (!cell || size_t(path.row) >= usageList.size()) return platform::TableViewCell::create();
    const auto& row = usageList[size_t(path.row)];
    cell->hDate->setText(row.date);
    cell->hTime1->setText(row.totalTime + "分钟");
    cell->hFlow->setText(row.totalFlow + "MB");
    // Set for both cases, since a reused cell may still carry the other colour. Row 0 is white,
    // row 1 grey.
    cell->setBackgroundColor(path.row % 2 == 1 ? kOddRow : platform::Color::white());
    return cell;
}

double WiFiHistoryController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return WiFiHistoryCell::height;
}

std::shared_ptr<platform::View> WiFiHistoryController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                                        int) {
    return HistoryColumns::makeHeader();
}

double WiFiHistoryController::tableView_heightForHeaderInSection(platform::TableView&, int) {
    return 36;
}

} // namespace veltrox
