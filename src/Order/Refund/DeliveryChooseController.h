// The carrier list "选择物流商": one row per carrier it is given; a tap hands the row's index to
// the delegate and closes the list ("carrierTable").
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/Delivery.h"
#include "Order/Refund/RefundRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace veltrox {

class DeliveryChooseController : public PushedScreen,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    static std::shared_ptr<DeliveryChooseController> create();

    // Inputs
    std::vector<Delivery> deliveryList;
    std::weak_ptr<DeliveryChooseDelegate> delegate;

protected:
    DeliveryChooseController() = default;
    void viewDidLoad() override;

private:
    int tableView_numberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 55;
    }
    void tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;

    std::shared_ptr<platform::TableView> myTableView;
};

} // namespace veltrox
