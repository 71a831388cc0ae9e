/*
 * Shows a list of delivery options and reports which row was tapped. The opener sets
 * deliveryTypeList, deliveryIndex and delegate before the page is shown; the table callbacks then
 * read them directly, with no copy or model in between. Row numbers double as positions in
 * deliveryTypeList, both for the tick and for the index handed back.
 */
#include "Order/ChooseDeliveryController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/DeliveryCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

std::shared_ptr<ChooseDeliveryController> ChooseDeliveryController::create() {
    // The constructor is protected, so std::make_shared could not call it.
    return std::shared_ptr<ChooseDeliveryController>(new ChooseDeliveryController());
}

void ChooseDeliveryController::viewDidLoad() {
    auto self = this->self<ChooseDeliveryController>();
    enableSwipeBack();
    setTitle("选择配送方式");
    view()->setBackgroundColor(ScreenKit::pageBackground());
    myTableView = platform::TableView::create(view()->bounds());
    myTableView->setAccessibilityIdentifier("deliveryTable");
    // Made at the screen's size, the view is shortened by the navigation bar: the table follows it.
    myTableView->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                     platform::AutoresizingMask::FlexibleHeight);
    myTableView->setBackgroundColor(ScreenKit::pageBackground());
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    myTableView->setTableFooterView(platform::View::create());
    // The identifier must match the one dequeued in tableView_cellForRowAtIndexPath, which casts
    // the result to DeliveryCell unchecked.
    myTableView->registerCell("cell", [] { return DeliveryCell::loadFromNib("cell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    view()->addSubview(myTableView);
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &ChooseDeliveryController::doBack));
}

int ChooseDeliveryController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    // A JSON value that is not an array, such as null, gives an empty list; size() alone would
    // count an object's members as rows.
    return deliveryTypeList.is_array() ? static_cast<int>(deliveryTypeList.size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
ChooseDeliveryController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    auto cell = std::static_pointer_cast<DeliveryCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath("cell", path));
    const auto& option = deliveryTypeList[static_cast<size_t>(path.row)];
    cell->titleLbl->setText(ModelFill::textOf(ModelFill::valueOf(option, "delivery_name")));
    // Set for each row, shown or hidden, because a reused cell may still carry another row's tick.
    cell->selectionImg->setHidden(path.row != deliveryIndex);
    return cell;
}

void ChooseDeliveryController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                 platform::IndexPath path) {
    // Reports before closing, and also when the ticked row is tapped again. The page does not move
    // its own tick, as it is about to leave.
    if (auto listener = delegate.lock()) listener->chooseWithIndex(path.row);
    doBack();
}

} // namespace veltrox
