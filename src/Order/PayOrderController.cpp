/*
 * Takes the payment page from its list of methods to an order reported as paid. A tap on the
 * submit row enters doSubmit, which asks the server for parameters; payOrderWithParams checks them
 * and has them signed, and payOrderSigned starts the kit. The kit's answer returns through
 * paymentResult, and a paid one goes on to paySuccess and paymentDidReport, which opens the
 * success page. m_state links these asynchronous steps: it decides what a tap does and what the
 * button reads, so a step that ends or fails must leave it right.
 */
#include "Order/PayOrderController.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Model/ModelFill.h"
#include "Model/Order.h"
#include "Order/OrderSigner.h"
#include "Order/PayPrice.h"
#include "Order/PaymentCells.h"
#include "Order/PaymentResult.h"
#include "Order/SubmitCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/BuySuccessController.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/device/PaymentKit.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {

enum Section { kInfo, kMethods, kSubmit };
constexpr size_t kPayParams = 8;

// Must format as PayPrice does, because paysShownOrder compares the two as text: with another
// number of decimals no amount would match.
std::string twoDecimals(float value) {
    return platform::Text::format("%.2f", static_cast<double>(value));
}

// A plain decimal amount: digits with at most one point ("88", "88.00").
bool isAmount(const std::string& text) {
    // At least one digit is required, so "" and "." fail. A sign, a space or a second point ends
    // the scan: "12.5" passes, "1.2.3" does not.
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The body that reports a finished payment.
nlohmann::json reportBody(const std::string& orderSn, const std::string& type, const std::string& payType) {
    return {{"order_sn", orderSn}, {"type", type}, {"pay_type", payType}};
}

} // namespace

std::shared_ptr<PayOrderController> PayOrderController::create() {
    return std::shared_ptr<PayOrderController>(new PayOrderController());
}

// The parameter request, the trade number check, the report and the success page all read the
// order number here, so they speak of the same order.
std::string PayOrderController::orderSn() const {
    return ModelFill::textOf(ModelFill::valueOf(orderDict, "order_sn"));
}

// The server's number is one above the index: the first method, index 0, is sent as "1".
std::string PayOrderController::payType() const {
    return platform::Text::format("%ld", static_cast<long>(selectedIndex + 1));
}

void PayOrderController::viewDidLoad() {
    auto self = this->self<PayOrderController>();
    enableSwipeBack();
    setTitle("支付订单");
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("payOrderTable");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &PayOrderController::doBack));
    // These identifiers must be the ones tableView_cellForRowAtIndexPath dequeues, and each
    // factory must make the type expected there, because static_pointer_cast does not check it.
    myTableView->registerCell("infoCell", [] { return PayInfoCell::loadFromNib("infoCell"); });
    myTableView->registerCell("paymentHeadCell",
                              [] { return PaymentHeadCell::loadFromNib("paymentHeadCell"); });
    myTableView->registerCell("paymentCell", [] { return PaymentCell::loadFromNib("paymentCell"); });
    myTableView->registerCell("submitCell", [] { return SubmitCell::loadFromNib("submitCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    getPaymentList();
}

void PayOrderController::getPaymentList() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<PayOrderController>();
    // The handlers hold the page weakly, so a late reply does not keep it alive. A failure leaves
    // the list as it was, empty on the first load.
    EBusinessServer::getPaymentListSuccess(
        platform::bindWeak(self,
                           [](PayOrderController& page, const nlohmann::json& list) {
                               // The row count and the row lookup need an array, so any other
                               // reply counts as an empty list.
                               page.paymentList = list.is_array() ? list : nlohmann::json::array();
                               page.myTableView->reloadData();
                               page.hideBusy();
                           }),
        platform::bindWeak(self, [](PayOrderController& page, const platform::Error&) { page.hideBusy(); }));
}

// ---- Rows

PayPrice::Texts PayOrderController::priceTexts() const {
    return PayPrice::texts({price, totalPrice, count, carriage});
}

int PayOrderController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    // Row 0 is the heading: three methods make four rows, and an empty list leaves the heading
    // alone.
    return section == kMethods ? 1 + static_cast<int>(paymentList.size()) : 1;
}

std::shared_ptr<platform::TableViewCell>
PayOrderController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    if (path.section == kInfo) {
        auto cell = std::static_pointer_cast<PayInfoCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("infoCell", path));
        auto texts = priceTexts();
        cell->titleLbl->setText(titleStr);
        cell->priceLbl->setText(texts.price);
        cell->totalCountLbl->setText(texts.total);
        cell->carriageLbl->setText(texts.carriage.empty() ? "" : "含运费 " + texts.carriage);
        // PayInfoCell::layoutSubviews sizes the delivery note by the width of the total's text, so
        // new texts need a new layout pass.
        cell->setNeedsLayout();
        cell->countLbl->setText(platform::Text::format("%ld", static_cast<long>(count)));
        return cell;
    }
    if (path.section == kSubmit) {
        auto cell = std::static_pointer_cast<SubmitCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("submitCell", path));
        cell->submitBtn->setTitle(submitTitle());
        cell->delegate = self<PayOrderController>();
        return cell;
    }
    if (path.row == 0) return table.dequeueReusableCellWithIdentifier_forIndexPath("paymentHeadCell", path);
    auto cell = std::static_pointer_cast<PaymentCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath("paymentCell", path));
    // Row 1 is method 0. The return for row 0 above keeps this from wrapping round to a huge
    // size_t index.
    size_t method = static_cast<size_t>(path.row - 1);
    const auto& item = paymentList[method];
    cell->titleLbl->setText(ModelFill::textOf(ModelFill::valueOf(item, "payment_config_name")));
    cell->subTitleLbl->setText(ModelFill::textOf(ModelFill::valueOf(item, "description")));
    platform::RemoteImageViews::setImage(cell->imgView,
                                         ModelFill::textOf(ModelFill::valueOf(item, "payment_logo")),
                                         platform::Image::named("empty_photo"));
    cell->checkImg->setImageNamed(static_cast<int64_t>(method) == selectedIndex ? "pay_checked"
                                                                                : "pay_unchecked");
    // Of three methods, the first two get 15 and the last gets 0. Both values are written because
    // a reused cell keeps its former one.
    cell->bottomLineLeading->setConstant(method + 1 == paymentList.size() ? 0 : 15);
    return cell;
}

double PayOrderController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    if (path.section == kInfo) return 151;
    if (path.section == kSubmit) return 100;
    return path.row == 0 ? 36 : 54;
}

std::shared_ptr<platform::View> PayOrderController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                                     int) {
    return platform::View::create({0, 0, platform::Screen::main().bounds().width(), 10});
}

void PayOrderController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section != kMethods || path.row < 1) return;
    // Changes the mark on a cell already there instead of reloading. Where there is no cell the
    // cast gives null, and tableView_cellForRowAtIndexPath picks the image from selectedIndex
    // later.
    auto check = [&table](int row, const char* image) {
        if (auto cell = std::dynamic_pointer_cast<PaymentCell>(table.cellForRowAtIndexPath({kMethods, row})))
            cell->checkImg->setImageNamed(image);
    };
    // The old mark goes off before the new one goes on: when the chosen method is tapped again
    // both calls reach the same row, which must end up checked.
    check(static_cast<int>(selectedIndex) + 1, "pay_unchecked");
    check(path.row, "pay_checked");
    selectedIndex = path.row - 1;
}

// ---- Paying

std::string PayOrderController::submitTitle() const {
    switch (m_state) {
    case PaymentState::ReportFailed:
        return "查询支付结果";
    case PaymentState::Paid:
        return "已支付";
    default:
        return "确认支付";
    }
}

void PayOrderController::setPaymentState(PaymentState state) {
    // Stored before the early return, so the state holds even without a table or submit cell; a
    // cell made later takes its title from submitTitle.
    m_state = state;
    if (!myTableView) return;
    if (auto cell = std::dynamic_pointer_cast<SubmitCell>(myTableView->cellForRowAtIndexPath({kSubmit, 0})))
        cell->submitBtn->setTitle(submitTitle());
}

void PayOrderController::doSubmit() {
    switch (m_state) {
    case PaymentState::Paying:
    case PaymentState::Reporting:
        return; // one payment at a time: a second tap must not start (and so cancel) another
    case PaymentState::ReportFailed:
        return paySuccess(); // paid already: only the report is sent again
    case PaymentState::Paid:
        return WiFiUtil::showMessage(alreadyPaid);
    case PaymentState::Ready:
        break;
    }
    // Tested before the state changes, so an unsupported choice leaves the page in Ready and
    // another method can be picked.
    if (selectedIndex != 0) {
        WiFiUtil::showMessage("暂不支持该支付方式");
        return;
    }
    // Set before the request leaves, so a tap during the wait is ignored. From here each way out
    // must set the state again, or the button would stay dead.
    setPaymentState(PaymentState::Paying);
    auto self = this->self<PayOrderController>();
    EBusinessServer::getPayParam(
        {{"order_sn", orderSn()}, {"pay_type", payType()}},
        platform::bindWeak(self, [](PayOrderController& page,
                                    const nlohmann::json& params) { page.payOrderWithParams(params); }),
        platform::bindWeak(self, [](PayOrderController& page, const platform::Error& error) {
            // Refused or lost: the page says so and stays payable.
            page.setPaymentState(PaymentState::Ready);
            WiFiUtil::showMessage(error.description.empty() ? paramsFailed : error.description);
        }));
}

void PayOrderController::payOrderWithParams(const nlohmann::json& params) {
    // The size is tested before an entry is read, and the loop stops at the first that is not a
    // text, so the get calls below cannot throw.
    bool usable = params.is_array() && params.size() >= kPayParams;
    for (size_t i = 0; usable && i < kPayParams; ++i)
        usable = params[i].is_string();
    if (!usable) return setPaymentState(PaymentState::Ready);
    // Parameters of another order (a reply sent again, or mixed up on the way) are never paid:
    // the trade number must be this order's and the amount the total the page shows.
    if (!paysShownOrder(params[4].get<std::string>(), params[2].get<std::string>())) {
        setPaymentState(PaymentState::Ready);
        return WiFiUtil::showMessage(paramsMismatch);
    }
    // The one copy of the key this page makes; the signer wipes it, and the service wipes `params`.
    std::string key = params[7].get<std::string>();
    auto param = [&params](size_t i) { return params[i].get<std::string>(); };
    Order order;
    order.productName = param(0);
    order.productDescription = param(1);
    order.amount = param(2);
    order.notifyURL = param(3);
    order.tradeNO = param(4);
    order.partner = param(5);
    order.seller = param(6);
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    order.showUrl = AppSettings::shared().string("paymentShowUrl");
    // Built once and used twice: this exact text is signed and later joined with its signature, so
    // the two must not differ.
    std::string orderString = order.description();
    // Signed on the signing thread; a page that has gone by then starts no payment.
    auto self = this->self<PayOrderController>();
    OrderSigner::signInBackground(
        orderString, std::move(key), self,
        platform::bindWeak(
            self, [orderString](PayOrderController& page, const std::optional<std::string>& signature) {
                if (signature)
                    page.payOrderSigned(orderString, *signature);
                else
                    page.setPaymentState(PaymentState::Ready);
            }));
}

bool PayOrderController::paysShownOrder(const std::string& tradeNo, const std::string& amount) const {
    // The empty test matters when the page has no order number either: two empty texts would
    // otherwise count as equal.
    if (tradeNo.empty() || tradeNo != orderSn()) return false;
    std::string total = priceTexts().total;
    // With "88.00" shown, an amount of "88" passes isAmount, is written as "88.00" and matches;
    // "88.01" does not, and "88x" is stopped before it is converted. The total is empty when the
    // page was given neither price nor totalPrice, and then nothing is paid.
    return !total.empty() && isAmount(amount) && twoDecimals(ShopText::priceValue(amount)) == total;
}

void PayOrderController::payOrderSigned(const std::string& orderString, const std::string& signature) {
    // The payment is reported even when this page has gone meanwhile: the shop must learn that the
    // order is paid. Only the page's own reactions need the page.
    std::weak_ptr<PayOrderController> weak = self<PayOrderController>();
    // Built while the page is certainly there; the callback keeps its own copy, since it may run
    // after the page's fields are gone.
    nlohmann::json report = reportBody(orderSn(), type, payType());
    platform::PaymentKit::shared().payOrder(OrderSigner::signedOrderString(orderString, signature), scheme,
                                            [weak, report](const nlohmann::json& result) {
                                                // A live page handles any result itself. Without one
                                                // only Paid matters, and the report's handlers do
                                                // nothing because no page is left to show an answer
                                                // or ask again.
                                                if (auto page = weak.lock())
                                                    return page->paymentResult(result);
                                                if (PaymentResult::of(result) == PaymentResult::Paid)
                                                    EBusinessServer::payOrder(
                                                        report, [](const nlohmann::json&) {},
                                                        [](const platform::Error&) {});
                                            });
}

void PayOrderController::paymentResult(const nlohmann::json& result) {
    int64_t status = PaymentResult::of(result);
    if (status == PaymentResult::Paid) return paySuccess();
    // Back to Ready before any toast, so the button works again even for a result that has no
    // message.
    setPaymentState(PaymentState::Ready);
    if (std::string text = PaymentResult::message(status); !text.empty()) WiFiUtil::showMessage(text);
}

void PayOrderController::paySuccess() {
    // Reached from the kit's result and from a tap in ReportFailed. Reporting makes doSubmit
    // ignore taps until one of the handlers below settles the state.
    setPaymentState(PaymentState::Reporting);
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<PayOrderController>();
    // The money has gone: what a failure leaves pending is the shop's knowing it, never a payment.
    // The server's reason (or the transport's) is shown; the button then asks again.
    auto failed = [](PayOrderController& page, const platform::Error& error) {
        page.setPaymentState(PaymentState::ReportFailed);
        WiFiUtil::showMessage(error.description.empty() ? paidNotReported : error.description);
        page.hideBusy();
    };
    EBusinessServer::payOrder(reportBody(orderSn(), type, payType()),
                              platform::bindWeak(self, &PayOrderController::paymentDidReport),
                              platform::bindWeak(self, failed));
}

void PayOrderController::paymentDidReport(const nlohmann::json& body) {
    // Set before the success page is looked up, so the order stays closed to another payment even
    // if the method returns early below.
    setPaymentState(PaymentState::Paid);
    auto success = std::dynamic_pointer_cast<BuySuccessController>(ShopScenes::scene("buySuccessController"));
    hideBusy();
    auto navigation = navigationController();
    if (!success || !navigation) return;
    auto text = [&body](const char* key) {
        auto value = ModelFill::valueOf(body, key);
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    // Entries that are not texts are skipped: ["A1", 5, "B2"] adds two codes.
    auto codes = ModelFill::valueOf(body, "ticket_code");
    if (codes.is_array())
        for (const auto& code : codes)
            if (code.is_string()) success->ticketList.push_back(code.get<std::string>());
    success->end_time = text("end_time");
    success->message = text("message");
    // These come from the page's own inputs, not from the reply, and are set before the push so
    // the success page starts with them.
    success->order_sn = orderSn();
    success->titleString = titleStr;
    success->imgUrl = imgUrl;
    navigation->pushViewController(success, true);
}

void PayOrderController::doBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Walked from the root, and the first match wins: from goods, confirmation, payment, back
    // lands on goods and drops the confirmation page too.
    for (const auto& screen : navigation->viewControllers()) {
        if (std::dynamic_pointer_cast<GoodsDetailController>(screen) ||
            screen->sceneIdentifier() == "orderDetailController") {
            navigation->popToViewController(screen, true);
            return;
        }
    }
    navigation->popViewControllerAnimated(true);
}

} // namespace veltrox
