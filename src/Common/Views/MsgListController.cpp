#include "Common/Views/MsgListController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/MsgListCell.h"
#include "Common/Views/PushInfoRecipient.h"
#include "Common/Views/ScreenKit.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"

#include <algorithm>
#include <cstdio>

namespace veltrox {

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

// "%.f": to the nearest whole number.
std::string wholeNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.f", double(value));
    return text;
}

// Hands the detail screen its message.
void handOver(const std::shared_ptr<platform::ViewController>& detail, const PushInfo& info) {
    if (auto screen = std::dynamic_pointer_cast<PushInfoRecipient>(detail)) screen->setPushInfo(info);
}

} // namespace

std::shared_ptr<MsgListController> MsgListController::create() {
    return std::shared_ptr<MsgListController>(new MsgListController());
}

void MsgListController::viewDidLoad() {
    setTitle("消息");
    auto self = this->self<MsgListController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MsgListController::doBack));
    myTableView =
        ListTable::create(self, MsgListCell::reuseIdentifier, [] { return MsgListCell::loadFromNib(); });
    myTableView->setAccessibilityIdentifier("msgList");

    editBtnItem = platform::BarButtonItem::create("编辑", self, &MsgListController::editMode);
    editBtnItem->setStyle(platform::BarButtonItemStyle::Plain);
    editBtnItem->setTintColor(ScreenKit::green());
    updateViews();
}

std::vector<PushInfo>& MsgListController::msgList() {
    if (!m_msgList) {
        auto rows = SQLiteUtil::use()->getPushInfo();
        std::vector<std::pair<float, PushInfo>> aged;
        for (auto& row : rows)
            aged.emplace_back(msgSecondsWithDateString(row.date).value_or(0.0f), std::move(row));
        std::stable_sort(aged.begin(), aged.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_msgList.emplace();
        for (auto& [age, row] : aged)
            m_msgList->push_back(std::move(row));
    }
    return *m_msgList;
}

void MsgListController::updateViews() {
    if (!msgList().empty()) {
        hidEditBtn(false);
        myTableView->setHidden(false);
        myTableView->reloadData();
    } else {
        hidEditBtn(true);
        myTableView->setHidden(true);
    }
}

void MsgListController::hidEditBtn(bool hide) {
    navigationItem()->setRightBarButtonItem(hide ? nullptr : editBtnItem);
}

void MsgListController::editMode() {
    if (editBtnItem->title() == "编辑") {
        myTableView->setEditing(true, true);
        editBtnItem->setTitle("完成");
    } else {
        myTableView->setEditing(false, true);
        editBtnItem->setTitle("编辑");
    }
}

std::optional<float> MsgListController::msgSecondsWithDateString(const std::string& date) {
    auto sent = platform::Dates::parse(date, kDateFormat);
    if (!sent) return std::nullopt;
    return float(platform::RunLoop::main().now() - *sent);
}

std::string MsgListController::timeStrBeforeNowWithDateStr(const std::string& date) {
    const auto now = platform::RunLoop::main().now();
    const auto sent = platform::Dates::parse(date, kDateFormat);
    const float age = sent ? float(now - *sent) : 0.0f;
    const auto midnight = platform::Dates::parse(platform::Dates::format(now, "yyyy-MM-dd"), "yyyy-MM-dd");
    const float sinceMidnight = midnight ? float(now - *midnight) : 0.0f;
    if (sent && (sinceMidnight < age || age < 0)) return platform::Dates::format(*sent, "MM-dd HH:mm");
    if (age / 3600 < 1) return age / 60 < 1 ? "刚刚" : wholeNumber(age / 60) + "分钟前";
    return wholeNumber(age / 3600) + "小时前";
}

void MsgListController::setExtraCellLineHidden(platform::TableView& table) {
    ListTable::hideExtraCellLines(table);
}

int MsgListController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(msgList().size());
}

std::shared_ptr<platform::TableViewCell>
MsgListController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MsgListCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MsgListCell::reuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    const PushInfo& info = msgList().at(size_t(path.row));
    if (auto time = cell->msgTime.lock()) time->setText(timeStrBeforeNowWithDateStr(info.date));
    if (auto title = cell->msgTitle.lock()) {
        title->setText(info.title);
        title->sizeToFit();
    }
    if (auto content = cell->msgContent.lock()) content->setText(info.massage);
    if (auto dot = cell->msgFlg.lock()) dot->setHidden(info.isread != "false");
    return cell;
}

double MsgListController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MsgListCell::rowHeight;
}

void MsgListController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                    platform::TableViewCell& cell,
                                                                    platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void MsgListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (size_t(path.row) >= msgList().size()) return;
    const PushInfo info = msgList()[size_t(path.row)];
    auto detail =
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("msgDetailController");
    handOver(detail, info);
    SQLiteUtil::use()->updateReadPush(info.pId);
    if (auto navigation = navigationController(); navigation && detail)
        navigation->pushViewController(detail, true);
    m_msgList.reset();
    updateViews();
}

void MsgListController::tableView_commitEditingStyle_forRowAtIndexPath(
    platform::TableView& table, platform::TableViewCellEditingStyle style, platform::IndexPath path) {
    if (style != platform::TableViewCellEditingStyle::Delete || size_t(path.row) >= msgList().size()) return;
    SQLiteUtil::use()->delPush(msgList()[size_t(path.row)].pId);
    msgList().erase(msgList().begin() + path.row);
    table.reloadData();
}

} // namespace veltrox
