// The payment page "支付订单": the order's title, unit price, count and total, the payment methods
// the shop offers (the first, the payment service's kit, is the only one supported), and
// "确认支付".
//
// Paying fetches the order's payment parameters, builds and signs the order string with the
// merchant key they carry (see Order, OrderSigner) and starts the payment kit. The kit's result
// "9000" reports the payment to the shop and opens the buy-success page; the other results show
// their toasts and leave the page as it was, ready to pay again. Payment parameters that are
// fewer than eight texts, or a key that cannot sign, start nothing.
//
// Payment parameters are paid only when they are this order's: the trade number is the page's order
// number and the amount the total the page shows; others are refused with a toast. A request for
// them that fails shows the server's reason (or "服务器繁忙，请稍后再试!") and leaves the page payable.
//
// One payment at a time, and an order is paid once: taps while a payment is on its way are
// ignored; once the kit has said "9000" the page never starts another payment. If the report to
// the shop then fails, the page shows why (the server's reason, or the transport's), and its
// button ("查询支付结果") sends the report again; once reported, the button reads "已支付" and
// refuses.
//
// Back returns to the goods page or order detail nearest the root of the stack, else one level.
// The page's list is "payOrderTable".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Order/OrderRowDelegates.h"
#include "Order/PayPrice.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class PayOrderController : public PushedScreen,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public SubmitCellDelegate {
public:
    static constexpr const char* scheme = "myAlipay";
    static constexpr const char* paidNotReported = "支付已完成，正在确认订单";
    static constexpr const char* alreadyPaid = "该订单已支付";
    static constexpr const char* paramsMismatch = "支付信息与订单不符，未发起支付";
    // A refused or lost request for the payment parameters that gave no reason of its own.
    static constexpr const char* paramsFailed = "服务器繁忙，请稍后再试!";

    // Where the page's payment stands: Paying from the tap until the kit's result, Reporting
    // while the shop is told of a payment, ReportFailed when it could not be, Paid once it was.
    enum class PaymentState { Ready, Paying, Reporting, ReportFailed, Paid };
    static std::shared_ptr<PayOrderController> create();

    // Inputs
    nlohmann::json orderDict = nlohmann::json::object(); // only "order_sn" is read
    std::string type;
    std::string titleStr;
    std::string imgUrl;
    std::optional<std::string> price;
    int64_t count = 0;
    std::optional<std::string> totalPrice;
    // What delivery adds to the goods of an order paid from the confirmation page (with `price`).
    std::optional<std::string> carriage;

protected:
    PayOrderController() = default;
    void viewDidLoad() override;

private:
    void doBack() override;
    void doSubmit() override;
    // Signs the order of the payment parameters on the signing thread, then starts the payment kit.
    void payOrderWithParams(const nlohmann::json& params);
    void paySuccess();
    // The info row's texts (PayPrice) for the inputs.
    PayPrice::Texts priceTexts() const;

    int numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int) override { return 10; }
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView&, int) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void payOrderSigned(const std::string& orderString, const std::string& signature);
    // Whether parameters of trade number `tradeNo` and amount `amount` pay the order shown.
    bool paysShownOrder(const std::string& tradeNo, const std::string& amount) const;
    std::string orderSn() const;
    std::string payType() const;
    void getPaymentList();
    void paymentResult(const nlohmann::json& result);
    void paymentDidReport(const nlohmann::json& body);
    void setPaymentState(PaymentState state);
    std::string submitTitle() const;

    std::shared_ptr<platform::TableView> myTableView;
    nlohmann::json paymentList = nlohmann::json::array();
    int64_t selectedIndex = 0;
    PaymentState m_state = PaymentState::Ready;
};

} // namespace veltrox
