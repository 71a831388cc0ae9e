// The refund information page "退款信息": the goods, the application's figures and its state, and
// the one action the state allows: "填写物流单号" once the seller has confirmed a return
// ("卖家确认退款申请" on top of the history), "重新申请" after a refusal (a new application of the
// same kind, at most the record's `total_account`). The state row opens the progress timeline.
// What it shows of the record is RefundInfo; the list is "refundInfoTable".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/RefundDetail.h"
#include "Order/OrderRowDelegates.h"
#include "Order/Refund/RefundInfo.h"
#include "Order/RefundRecipient.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class RefundMsgController : public PushedScreen,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public OrderActionDelegate,
                            public RefundRecipient {
public:
    static std::shared_ptr<RefundMsgController> create();

    // Inputs
    std::string order_sn;

protected:
    RefundMsgController() = default;
    void viewDidLoad() override;

private:
    // RefundRecipient: the order page hands the order over through it.
    void setRefundOrderSn(const std::string& orderSn) override { order_sn = orderSn; }
    void loadReasonDetail();
    void recordDidLoad(const RefundDetail& record);
    void tapRight(platform::Button& button) override;

    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) override;
    double tableView_heightForFooterInSection(platform::TableView&, int) override { return 12; }
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView&, int) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    std::shared_ptr<platform::TableViewCell> figureCell(platform::TableView& table, int row);

    std::optional<RefundInfo> m_info; // nothing until the record arrives
    std::shared_ptr<platform::TableView> myTableView;
};

} // namespace veltrox
