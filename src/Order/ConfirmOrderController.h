// The order confirmation "确认订单", between the goods page and the payment: the goods, the count
// within the purchase limit, the delivery method that applies to the current total, the receiver
// (physical goods) or contact phone (virtual goods), a memo, and the submit button.
//
// Six sections of one row each: goods, price-and-count, delivery, receiver or contact phone, memo,
// submit. The price-and-count row and the memo row are made once, so the count and the memo live
// as long as the page; the others are rebuilt with their section.
//
// The delivery list shown is chosen for the total at load and after every count change; the
// receiver shown, the contact phone and the checks of a submission are ConfirmOrderForm's. The
// table is "confirmOrderTable". A submission that passes the checks places the order once: taps
// while it is on its way are ignored. A lottery order continues on the buy-success page, any
// other on the payment page; that page takes this one's place on the stack, so no way back leads
// to a second order of the same purchase.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/ConfirmOrder.h"
#include "Model/Receiver.h"
#include "Order/ConfirmOrderForm.h"
#include "Order/OrderRowDelegates.h"
#include "Shop/ConfirmOrderRecipient.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class OrderCommentCell;
class OrderInfoCell;
class OrderNormalCell;

class ConfirmOrderController : public PushedScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public ConfirmOrderRecipient,
                               public SubmitCellDelegate,
                               public OrderInfoCellDelegate,
                               public ConfirmOrderReceiverDelegate,
                               public UpdateVirtualOrderPhoneNoDelegate,
                               public ChooseDeliveryDelegate {
public:
    static constexpr const char* memoTooLong = ConfirmOrderForm::memoTooLong;
    static std::shared_ptr<ConfirmOrderController> create();

    // Inputs
    std::shared_ptr<ConfirmOrder> confrimOrder;

protected:
    ConfirmOrderController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // ConfirmOrderRecipient: the goods page hands the order over through it.
    void setConfrimOrder(std::shared_ptr<ConfirmOrder> order) override { confrimOrder = std::move(order); }
    void doSubmit() override;
    void addCount() override;
    void reduceCount() override;
    void updateReceiver(const Receiver& receiver) override;
    void updateVirtualOrderPhoneNo(const std::string& phone) override;
    void chooseWithIndex(int64_t index) override;
    void updateDeliveryTypeListByPrice(float total);
    void updateDeliveryCell();
    bool isLotteryGoods() const;

    void registeKeyboardNotifications();
    void unregisteKeyboardNotification();
    void keyboardWasShown(const platform::Notification& notification);
    void keyboardWillBeHidden(const platform::Notification& notification);

    int numberOfSectionsInTableView(platform::TableView&) override { return 6; }
    int tableView_numberOfRowsInSection(platform::TableView&, int) override { return 1; }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int) override { return 9; }
    double tableView_heightForFooterInSection(platform::TableView&, int) override { return 1; }
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView&, int) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void getReceiverList();
    void receiversDidLoad(const std::vector<Receiver>& receivers);
    std::shared_ptr<platform::TableViewCell> receiverCell();
    void countDidChange(int64_t count);
    std::string titleText() const;
    void orderDidSubmit(const nlohmann::json& body);
    void replaceWith(platform::NavigationController& navigation,
                     const std::shared_ptr<platform::ViewController>& next);
    void moveTable(double y, const platform::Notification& notification);

    std::shared_ptr<platform::TableView> myTableView;
    ConfirmOrderForm m_form;
    std::shared_ptr<OrderNormalCell> deliveryCell, virtualOrderPhoneNoCell;
    std::shared_ptr<OrderInfoCell> orderInfoCell;
    std::shared_ptr<OrderCommentCell> orderCommentCell;
    bool m_submitting = false;
};

} // namespace veltrox
