/*
 * Shows one topic's apps under a header of picture and summary. viewDidLoad() builds the table and
 * its header, then asks for the single page; topicDidLoad() fills the header, fits it to the
 * summary and reloads the rows. The rows come from appList, while appInfoList keeps the whole
 * reply. topicID must be set before the view loads, since the request and the view count both use
 * it.
 */
#include "Shop/Recommend/ShopTopicController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/TextHeight.h"
#include "Service/ShopService.h"
#include "Shop/Recommend/AppLink.h"
#include "Shop/Recommend/ShopCell.h"

#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

namespace {
constexpr double kPictureHeight = 150, kSummaryHeight = 60;
} // namespace

std::shared_ptr<ShopTopicController> ShopTopicController::create() {
    // The constructor is protected, so std::make_shared could not call it.
    return std::shared_ptr<ShopTopicController>(new ShopTopicController());
}

void ShopTopicController::viewDidLoad() {
    auto self = this->self<ShopTopicController>();
    enableSwipeBack();
    setTitle("应用专题");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &ShopTopicController::doBack));
    if (auto navigation = navigationController())
        navigation->navigationBar()->setTintColor(platform::Color::white());

    tableView = ListTable::create(self, ShopCell::reuseIdentifier, [] { return ShopCell::loadFromNib(); });
    tableView->setAccessibilityIdentifier("topicApps");

    // The header takes its width from the table, so the table has to be made first.
    const double width = tableView->bounds().width();
    auto header = platform::View::create({0, 0, width, kPictureHeight + kSummaryHeight});
    headImgView = platform::ImageView::create({0, 0, width, kPictureHeight});
    headImgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    headImgView->setClipsToBounds(true);
    // Leaves 5 points above and below the summary: the label runs from 155 to 205 in a header 210
    // high.
    summaryLabel = platform::Label::create({15, kPictureHeight + 5, width - 30, kSummaryHeight - 10});
    summaryLabel->setFont(platform::Font::systemFont(13));
    summaryLabel->setTextColor(platform::Color::rgb(102, 102, 102));
    summaryLabel->setNumberOfLines(0);
    header->addSubview(headImgView);
    header->addSubview(summaryLabel);
    tableView->setTableHeaderView(header);

    loadData();
    // The view is counted on opening, whatever the load brings.
    if (auto db = SQLiteUtil::use()) db->updateStatisticsWithName("appTopicView", topicID);
}

void ShopTopicController::loadData() {
    auto self = this->self<ShopTopicController>();
    // The start "0" asks for the first page, as in AppPages.
    ShopService::getAppList({{"id", topicID}, {"start", "0"}},
                            platform::bindWeak(self, &ShopTopicController::topicDidLoad),
                            [](const platform::Error&) {});
}

void ShopTopicController::topicDidLoad(const AppList& list) {
    appInfoList = list;
    // Appends to what is held; the list stays a single page because loadData() is called once,
    // from viewDidLoad().
    appList.insert(appList.end(), list.appList.begin(), list.appList.end());
    summaryLabel->setText(list.summary);
    // The summary takes the lines its text needs; the header grows with it and the list moves down.
    if (auto header = tableView->tableHeaderView()) {
        auto frame = summaryLabel->frame();
        // Measured after the text is set, at the label's present width, and with the height it was
        // built with as the least.
        frame.size.height = textHeight(*summaryLabel, frame.width(), kSummaryHeight - 10);
        summaryLabel->setFrame(frame);
        // A summary 80 high ends at 155 + 80 = 235, which makes the header 240 high.
        header->setFrame({0, 0, header->frame().width(), frame.maxY() + 5});
        // The same header is set again because its height has changed since the table was given
        // it.
        tableView->setTableHeaderView(header);
    }
    platform::RemoteImageViews::setImage(headImgView, list.imgUrl);
    tableView->reloadData();
}

int ShopTopicController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(appList.size());
}

std::shared_ptr<platform::TableViewCell>
ShopTopicController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ShopCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(ShopCell::reuseIdentifier, path));
    // at() throws on a row beyond the list, whereas the height and tap methods test the row
    // themselves.
    cell->show(appList.at(size_t(path.row)));
    return cell;
}

double ShopTopicController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    // A row beyond the list gets the least height, so the index below stays in range.
    if (size_t(path.row) >= appList.size()) return ShopCell::rowHeight;
    return ShopCell::heightFor(appList[size_t(path.row)], table.bounds().width());
}

void ShopTopicController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                      platform::TableViewCell& cell,
                                                                      platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void ShopTopicController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, false);
    // The row is tested again before indexing; a tap on a row the list does not hold opens and
    // counts nothing.
    if (size_t(path.row) < appList.size()) AppLink::open(appList[size_t(path.row)], topicID);
}

} // namespace veltrox
