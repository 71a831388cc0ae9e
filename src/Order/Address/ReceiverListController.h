// The delivery-address list "收货地址". It reloads the user's addresses from the server each time it
// shows (without an indicator; a failed load keeps the old rows) and offers "新增" until the user
// has five. A tap opens the address in the editor, or, when the order confirmation opened the list
// as its picker, hands the address to the confirmation page and closes the list. The list is
// "receiverTable".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/Receiver.h"
#include "Model/ShopPage.h"
#include "Order/OrderRowDelegates.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace veltrox {

class ReceiverListController : public PushedScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public ConfirmOrderReceiverPicker {
public:
    // The server keeps at most this many addresses per user.
    static constexpr size_t maxReceivers = 5;
    static std::shared_ptr<ReceiverListController> create();

protected:
    ReceiverListController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // ConfirmOrderReceiverPicker: set only when the list serves as the order confirmation's picker.
    void setConfirmOrderReceiverDelegate(std::weak_ptr<ConfirmOrderReceiverDelegate> delegate) override {
        confirmOrderReceiverDelegate = std::move(delegate);
    }
    void addReceiver();
    // The add button once the user has the most addresses: only says so.
    void addReceiverMax();

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void receiversDidLoad(const ShopPage<Receiver>& page);
    void setAddButton(bool atLimit);
    void pushEditor(const Receiver* receiver);

    std::vector<Receiver> receiverList;
    std::shared_ptr<platform::TableView> myTableView;
    std::weak_ptr<ConfirmOrderReceiverDelegate> confirmOrderReceiverDelegate;
};

} // namespace veltrox
