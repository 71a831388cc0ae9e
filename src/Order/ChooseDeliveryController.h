// The delivery chooser "选择配送方式": the options the order confirmation offers, a tick on the
// current one (the list is "deliveryTable"). A tap reports the option's index to the delegate and closes the
// page.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Order/OrderRowDelegates.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

namespace veltrox {

class ChooseDeliveryController : public PushedScreen,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    static std::shared_ptr<ChooseDeliveryController> create();

    // Inputs
    std::weak_ptr<ChooseDeliveryDelegate> delegate;
    nlohmann::json deliveryTypeList = nlohmann::json::array();
    int64_t deliveryIndex = 0;

protected:
    ChooseDeliveryController() = default;
    void viewDidLoad() override;

private:
    int tableView_numberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 50;
    }
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<platform::TableView> myTableView;
};

} // namespace veltrox
