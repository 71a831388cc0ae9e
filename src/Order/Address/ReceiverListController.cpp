/*
 * Shows the user's addresses and either hands the tapped one to a waiting picker delegate or opens
 * it in the editor. Each appearance requests the list again; the reply replaces receiverList,
 * reloads the table and resets the add button. The table methods read receiverList directly, so
 * the table must be reloaded whenever it changes. Whether the screen picks or edits is decided at
 * the tap, by whether confirmOrderReceiverDelegate is still alive.
 */
#include "Order/Address/ReceiverListController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/Address/AddReceiverController.h"
#include "Order/Address/ReceiverCell.h"
#include "Service/EBusinessServer.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

std::shared_ptr<ReceiverListController> ReceiverListController::create() {
    return std::shared_ptr<ReceiverListController>(new ReceiverListController());
}

void ReceiverListController::viewDidLoad() {
    auto self = this->self<ReceiverListController>();
    setTitle("收货地址");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &ReceiverListController::doBack));
    // Until the first reply the number of addresses is unknown, so the button starts out opening
    // the editor.
    setAddButton(false);
    enableSwipeBack();
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("receiverTable");
    myTableView->registerCell(ReceiverCell::reuseIdentifier, [] { return ReceiverCell::loadFromNib(); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
}

void ReceiverListController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    // The list asks for the first page only: the server keeps a handful of addresses per user.
    EBusinessServer::getReceiverList(
        {{"start", ""}},
        platform::bindWeak(self<ReceiverListController>(), &ReceiverListController::receiversDidLoad),
        [](const platform::Error&) {}); // the old rows stay
}

void ReceiverListController::receiversDidLoad(const ShopPage<Receiver>& page) {
    // The page replaces the list instead of being appended, so repeated appearances do not
    // duplicate rows. The limit is then judged by the size of this page.
    receiverList = page.list;
    myTableView->reloadData();
    setAddButton(receiverList.size() >= maxReceivers);
}

void ReceiverListController::setAddButton(bool atLimit) {
    auto self = this->self<ReceiverListController>();
    // Both buttons look the same and differ only in their action: at the limit a tap shows a
    // message instead of the editor. The item is rebuilt after each reply, so deleting an address
    // can bring the editor back.
    auto item = atLimit
                    ? platform::BarButtonItem::create("新增", self, &ReceiverListController::addReceiverMax)
                    : platform::BarButtonItem::create("新增", self, &ReceiverListController::addReceiver);
    item->setTintColor(ScreenKit::green());
    navigationItem()->setRightBarButtonItem(item);
}

void ReceiverListController::addReceiver() {
    pushEditor(nullptr);
}

void ReceiverListController::addReceiverMax() {
    WiFiUtil::showMessage("地址数量已经到达上限");
}

// A null receiver means a new address and leaves the editor's optional unset.
void ReceiverListController::pushEditor(const Receiver* receiver) {
    auto navigation = navigationController();
    auto editor =
        platform::Storyboard::named("Main")->instantiate<AddReceiverController>("addReceiverController");
    if (!navigation || !editor) return;
    // The address is copied in before the push, so the editor has its input before it comes on
    // screen.
    if (receiver) editor->receiver = *receiver;
    navigation->pushViewController(editor, true);
}

int ReceiverListController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(receiverList.size());
}

double ReceiverListController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return ReceiverCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
ReceiverListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ReceiverCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(ReceiverCell::reuseIdentifier, path));
    const Receiver& receiver = receiverList.at(size_t(path.row));
    cell->name->setText(receiver.ship_name);
    cell->phone->setText(receiver.mobile);
    cell->address->setText(receiver.address);
    // Only the picture is switched here; the words beside it follow in
    // ReceiverCell::layoutSubviews, which is why the layout request below is needed for a reused
    // cell.
    cell->defaultImg->setHidden(ModelFill::integerOf(receiver.is_default) == 0);
    cell->setNeedsLayout();
    return cell;
}

void ReceiverListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (size_t(path.row) >= receiverList.size()) return;
    // A copy, so that a reload replacing receiverList during the calls below cannot leave them
    // with a dangling reference.
    Receiver tapped = receiverList[size_t(path.row)];
    // With a live delegate the tap is a choice: the address is handed over first, then the screen
    // goes back. If the delegate was not set or is gone, the tap opens the editor.
    if (auto picker = confirmOrderReceiverDelegate.lock()) {
        picker->updateReceiver(tapped);
        doBack();
        return;
    }
    pushEditor(&tapped);
}

} // namespace veltrox
