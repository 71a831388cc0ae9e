/*
 * Shows the stored push messages in a table and keeps the database and the rows in step. The list
 * object serves the table as data source and delegate and calls back into open and remove through
 * weak bindings, so it does not keep the screen alive. The database is the source of truth: reload
 * reads it again and derives from it whether the table and the edit button show.
 */
#include "Common/Views/MsgListController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/MessageList.h"
#include "Common/Views/MsgListCell.h"
#include "Common/Views/PushInfoRecipient.h"
#include "Common/Views/ScreenKit.h"

#include "platform/foundation/Bind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

namespace {

// Hands the detail screen its message.
void handOver(const std::shared_ptr<platform::ViewController>& detail, const PushInfo& info) {
    // A null `detail`, or a screen that does not take a message, makes the cast null and is passed
    // over.
    if (auto screen = std::dynamic_pointer_cast<PushInfoRecipient>(detail)) screen->setPushInfo(info);
}

} // namespace

std::shared_ptr<MsgListController> MsgListController::create() {
    return std::shared_ptr<MsgListController>(new MsgListController());
}

// Order matters: the list exists before the table that takes it, and table, list and edit button
// are all in place before reload, which uses the three of them.
void MsgListController::viewDidLoad() {
    setTitle("消息");
    auto self = this->self<MsgListController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MsgListController::doBack));
    m_list = MessageList::create(platform::bindWeak(self, &MsgListController::open),
                                 platform::bindWeak(self, &MsgListController::remove));
    myTableView = ListTable::create(
        *view(), MsgListCell::reuseIdentifier, [] { return MsgListCell::loadFromNib(); }, m_list, m_list);
    myTableView->setAccessibilityIdentifier("msgList");
    m_list->attach(myTableView);

    editBtnItem = platform::BarButtonItem::create("编辑", self, &MsgListController::editMode);
    editBtnItem->setStyle(platform::BarButtonItemStyle::Plain);
    editBtnItem->setTintColor(ScreenKit::green());
    reload();
}

// With no messages the table is hidden and the edit button taken off the bar; with at least one,
// both come back.
void MsgListController::reload() {
    m_list->replace(SQLiteUtil::use()->getPushInfo());
    const bool empty = m_list->messages().empty();
    hidEditBtn(empty);
    myTableView->setHidden(empty);
}

void MsgListController::hidEditBtn(bool hide) {
    navigationItem()->setRightBarButtonItem(hide ? nullptr : editBtnItem);
}

// The button's title is the only record of the mode kept here: "编辑" means the next tap starts
// editing, any other title means it ends it. Changing the text means changing it at the comparison
// and at both places that set it.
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
    return MessageList::ageOf(date);
}

std::string MsgListController::timeStrBeforeNowWithDateStr(const std::string& date) {
    return MessageList::timeBeforeNow(date);
}

void MsgListController::setExtraCellLineHidden(platform::TableView& table) {
    ListTable::hideExtraCellLines(table);
}

// The detail gets its message before it is pushed, so it has it when it comes on screen. The
// message is marked read before reload, which then reads the new state back for the row. `message`
// is not used after reload, which replaces the list's rows.
void MsgListController::open(const PushInfo& message) {
    auto detail =
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("msgDetailController");
    handOver(detail, message);
    SQLiteUtil::use()->updateReadPush(message.pId);
    if (auto navigation = navigationController(); navigation && detail)
        navigation->pushViewController(detail, true);
    reload();
}

// The stored message and the shown row are removed by the same pId, without reading the whole
// table again.
void MsgListController::remove(const PushInfo& message) {
    SQLiteUtil::use()->delPush(message.pId);
    m_list->remove(message.pId);
}

} // namespace veltrox
