// The refund application "申请退款": a refund only (`refund_type` "2") or the return of the goods
// ("1", with up to three photos). Rows: the reason (chosen on a panel that slides up from the
// bottom), the amount (see RefundAmount), the remarks (at most 999 units), the photos of a return,
// and "提交申请".
//
// Submitting checks, in order, the reason ("请选择退款原因") and the amount ("请输入退款金额",
// a trailing "." dropped, "输入的格式不正确", "退款金额不能大于<price>元"), then sends a refund as
// one request and a return with its photos (JPEG at quality 0.5) as a multipart upload, once: taps
// while it is on its way are ignored. An accepted application opens the success page over the
// form; a refund the server turns down by its "flag" shows the server's "message". The form's
// rules are RefundForm; its list is "refundForm", the reasons' list "refundReasons".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Order/OrderRowDelegates.h"
#include "Order/Refund/RefundForm.h"
#include "Order/Refund/RefundPhotos.h"
#include "Order/Refund/RefundRowDelegates.h"
#include "Order/RefundRecipient.h"

#include "platform/device/ImagePickerController.h"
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

class ChooseImagesCell;
class RefundAmountCell;
class RefundReasonCell;
class RefundRemarksCell;
class SubmitCell;

class RefundTableViewController : public PushedScreen,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::ImagePickerControllerDelegate,
                                  public RefundReasonCellDelegate,
                                  public ChooseImageDelegate,
                                  public SubmitCellDelegate,
                                  public RefundRecipient {
public:
    static std::shared_ptr<RefundTableViewController> create();

    // Inputs, all set before the push.
    std::string order_sn;
    std::string totalPrice;  // the largest amount that may be asked for, decimal text
    std::string refund_type; // a RefundType; anything but ReturnOfGoods asks for a refund only

protected:
    RefundTableViewController() = default;
    void viewDidLoad() override;

private:
    // RefundRecipient: the order page hands the order and the application over through it.
    void setRefundOrderSn(const std::string& orderSn) override { order_sn = orderSn; }
    void setRefundApplication(const std::string& refundType, const std::string& price) override {
        refund_type = refundType;
        totalPrice = price;
    }
    void getReasons();
    void chooseReason() override;
    void finishChoose();
    void chooseImage01() override { selectImgWithKey("1"); }
    void chooseImage02() override { selectImgWithKey("2"); }
    void chooseImage03() override { selectImgWithKey("3"); }
    // Removes the photo of slot `key` ("1" to "3"), or offers the camera and the album for an
    // empty one.
    void selectImgWithKey(const std::string& key);
    void selectPicture();
    void doSubmit() override;

    int numberOfSectionsInTableView(platform::TableView& table) override;
    int tableView_numberOfRowsInSection(platform::TableView& table, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForFooterInSection(platform::TableView& table, int section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView& table,
                                                                     int section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;

    void imagePickerController_didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                             const platform::PickedMedia& media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

    std::shared_ptr<platform::TableViewCell> formCell(platform::IndexPath path);
    void presentPicker(platform::ImagePickerSourceType source);
    void send(const nlohmann::json& params);
    void refundDidReply(const nlohmann::json& body);
    void submitDidFail(const platform::Error& error);
    void openSuccessPage();

    std::optional<RefundForm> m_form; // from the inputs when the form loads
    RefundPhotos photos;
    std::shared_ptr<platform::TableView> mainTableView; // "refundForm", tag 0
    std::shared_ptr<platform::TableView>
        reasonsTableView;                   // "refundReasons", tag 1, while the chooser is open
    std::shared_ptr<platform::View> bgView; // the chooser's dimming layer
    std::shared_ptr<RefundReasonCell> reasonCell;
    std::shared_ptr<RefundAmountCell> amountCell;
    std::shared_ptr<RefundRemarksCell> remarksCell;
    std::shared_ptr<ChooseImagesCell> chooseImgCell;
    std::shared_ptr<SubmitCell> submitCell;
    bool m_submitting = false;
};

} // namespace veltrox
