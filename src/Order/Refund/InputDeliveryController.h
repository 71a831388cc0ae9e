// The return waybill "填写物流单号": the carrier (chosen on the carrier list "选择物流商") and the
// waybill number, longer than 10 characters. Submitting checks, in order, the carrier
// ("请选择物流商") and the number ("运单号必须大于10位"), then sends the entry once: taps while it
// is on its way are ignored. On success the stack returns to the order detail page. Ids: the list
// "waybillTable", the carrier "carrierName", the button "waybillSubmit".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/Delivery.h"
#include "Order/Refund/RefundRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class InputDeliveryController : public PushedScreen,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public DeliveryChooseDelegate {
public:
    static std::shared_ptr<InputDeliveryController> create();

    // Inputs
    std::string order_sn;

protected:
    InputDeliveryController() = default;
    void viewDidLoad() override;

private:
    void getDeliveryList();
    void doSubmit();
    void deliveryChooseWithIndex(int64_t index) override;

    int tableView_numberOfRowsInSection(platform::TableView&, int) override { return 3; }
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView&, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;

    void submitDidSucceed();

    std::shared_ptr<platform::TableView> myTableView;
    std::shared_ptr<platform::Button> submitBtn;
    std::shared_ptr<platform::Label> deliveryNameLbl;
    std::shared_ptr<platform::TextField> codeField;
    std::vector<Delivery> deliveryList; // the carriers of the last successful load
    int64_t chosenIndex = -1;
    std::vector<std::shared_ptr<platform::TableViewCell>> m_rows;
    bool m_submitting = false;
};

} // namespace veltrox
