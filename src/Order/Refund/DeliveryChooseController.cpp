/*
 * Lists the carriers it was given and reports the tapped row to a weakly held delegate. The opener
 * fills deliveryList and delegate before pushing the screen; the table then asks this controller
 * for its rows and tells it about taps. A delivered choice ends in doBack, the same action as the
 * back button.
 */
#include "Order/Refund/DeliveryChooseController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Order/Refund/DeliveryChooseCell.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

std::shared_ptr<DeliveryChooseController> DeliveryChooseController::create() {
    return std::shared_ptr<DeliveryChooseController>(new DeliveryChooseController());
}

void DeliveryChooseController::viewDidLoad() {
    auto self = this->self<DeliveryChooseController>();
    enableSwipeBack();
    setTitle("选择物流商");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &DeliveryChooseController::doBack));
    myTableView = PageTable::add(*this, PageTable::Lines::Shown);
    myTableView->setAccessibilityIdentifier("carrierTable");
    // The row code dequeues by this same identifier and relies on getting a DeliveryChooseCell, so
    // change both together.
    myTableView->registerCell("deliveryChooseCell",
                              [] { return DeliveryChooseCell::loadFromNib("deliveryChooseCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
}

int DeliveryChooseController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(deliveryList.size());
}

std::shared_ptr<platform::TableViewCell>
DeliveryChooseController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<DeliveryChooseCell>(
        table.dequeueReusableCellWithIdentifier("deliveryChooseCell"));
    cell->showDelivery(deliveryList[static_cast<size_t>(path.row)]);
    return cell;
}

void DeliveryChooseController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto listener = delegate.lock();
    // With no delegate left to take the choice, the list stays open.
    if (!listener) return;
    // The index counts within deliveryList, so the delegate must look it up in a list of the same
    // order.
    listener->deliveryChooseWithIndex(path.row);
    doBack();
}

} // namespace veltrox
