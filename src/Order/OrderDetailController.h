// The order detail page "订单详情": one shop order as the server reports it, and the actions the
// server allows for it (cancel, pay, confirm receipt, extend the receipt time, apply for a refund
// or for after-sale service, look at the refund). The status text and the kind of order choose the
// sections (see OrderDetailLayout); the server's action code `status_num` (OrderAction) chooses
// the buttons.
//
// Each successful load replaces the record and redraws; a failed one keeps what was shown. A
// later screen that changed the order marks the page (OrderChangeRecipient), which then reloads on
// every appearance; the list that opened the page hears of each load (OrderListRecipient). The list
// is "orderDetailTable"; the extension dialog's cover "extendCover".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/OrderDetail.h"
#include "Order/OrderChangeRecipient.h"
#include "Order/OrderDetailLayout.h"
#include "Order/OrderListRecipient.h"
#include "Order/OrderRowDelegates.h"
#include "Order/OrderStatus.h"
#include "Shop/OrderDetailRecipient.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class ExtendTimeView;
class OrderActionCell;

class OrderDetailController : public PushedScreen,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public OrderChangeRecipient,
                              public OrderDetailRecipient,
                              public OrderActionDelegate,
                              public SingleMiddleCellDelegate,
                              public DeliveryMsgCellDelegate,
                              public ExtendTimeDelegate {
public:
    static constexpr const char* tooEarly = "时机未到，稍安勿躁！";
    static std::shared_ptr<OrderDetailController> create();

    // Inputs
    std::string order_sn;
    // The list that opened the page, if any (not kept alive by it): told what the order is after
    // each load.
    std::weak_ptr<OrderListRecipient> myOrdersController;

protected:
    OrderDetailController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // OrderDetailRecipient and OrderChangeRecipient: the opener hands the order over, and a later
    // screen that changed the order says so (the page reloads on every appearance from then on).
    void setOrderSn(const std::string& orderSn) override { order_sn = orderSn; }
    void setOrderDidChange(bool changed) override { orderDidChange = changed; }
    void loadOrderData();
    double calculateCommentHeight() const;
    void getOrderActionCellWithStatusNum(OrderActionCell& cell, int64_t statusNum);

    void tapLeft(platform::Button& button) override;
    void tapRight(platform::Button& button) override;
    void tapSingleMiddleCell() override;
    void extendTime() override;
    void sureExtendTime() override;
    void cancel() override;

    int numberOfSectionsInTableView(platform::TableView&) override {
        return static_cast<int>(m_sections.size());
    }
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForFooterInSection(platform::TableView&, int) override { return 12; }
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView&, int) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int) override { return 0; }
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    OrderDetailLayout::Info info() const { return {orderStatus, isVirtualOrder, ticketStatus == 1}; }
    void orderDidLoad(const OrderDetail& record);
    void changeOrder(const std::string& type, const std::string& success);
    std::shared_ptr<platform::TableViewCell> infoCell(platform::TableView& table, platform::IndexPath path);
    void openRefund(const std::string& refundType);
    void openPayment();

    bool orderDidChange = false;
    std::optional<OrderDetail> orderDetail;
    int64_t orderStatus = 0; // the number of m_status
    OrderStatus m_status = OrderStatus::of(std::string());
    bool isVirtualOrder = false;
    int64_t ticketStatus = 0; // 1 once the user asked to see every voucher
    std::shared_ptr<platform::TableView> myTableView;
    std::shared_ptr<platform::Button> coverBtn; // the extension dialog's cover while it is open
    std::vector<OrderDetailLayout::Section> m_sections;
};

} // namespace veltrox
