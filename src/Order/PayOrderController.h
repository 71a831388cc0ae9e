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
// Back returns to the goods page or order detail nearest the root of the stack, else one level.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Order/OrderRowDelegates.h"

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
    static std::shared_ptr<PayOrderController> create();

    // Inputs, set before the push.
    nlohmann::json orderDict = nlohmann::json::object(); // only "order_sn" is read
    std::string type;
    std::string titleStr;
    std::string imgUrl;
    std::optional<std::string> price;
    int64_t count = 0;
    std::optional<std::string> totalPrice;

    std::shared_ptr<platform::TableView> myTableView;
    nlohmann::json paymentList = nlohmann::json::array();
    int64_t selectedIndex = 0;
    std::shared_ptr<platform::ProgressHUD> HUD;

    void doSubmit() override;
    // Signs the order of the payment parameters on the signing thread, then starts the payment kit.
    void payOrderWithParams(const nlohmann::json& params);
    void paySuccess();
    void doBack() override;
    // The info row's texts: unit price and total ("%.2f", single precision).
    struct PriceTexts {
        std::string price, total;
    };
    PriceTexts priceTexts() const;

    int numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int) override { return 10; }
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView&, int) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

protected:
    PayOrderController() = default;
    void viewDidLoad() override;

private:
    void payOrderSigned(const std::string& orderString, const std::string& signature);
    std::string orderSn() const;
    std::string payType() const;
    void getPaymentList();
    void paymentResult(const nlohmann::json& result);
    void paymentDidReport(const nlohmann::json& body);
};

} // namespace veltrox
