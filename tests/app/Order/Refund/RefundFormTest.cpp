#include "tests/app/Order/Refund/RefundFixture.h"
#include "tests/support/ScreenPixels.h"

#include "Order/Refund/ChooseImagesCell.h"
#include "Order/Refund/RefundAmountCell.h"
#include "Order/Refund/RefundReasonCell.h"
#include "Order/Refund/RefundRemarksCell.h"
#include "Order/Refund/RefundSuccessController.h"
#include "Order/Refund/RefundTableViewController.h"
#include "Order/SubmitCell.h"

#include "platform/device/ImagePicker.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace veltrox::test {
namespace {

using platform::Color;
using platform::Inspector;
using platform::SimulatedImagePicker;

class RefundFormTest : public RefundTest {
protected:
    // The form for `type` ("1" return, "2" refund only) at most `price`, its reasons loaded. The
    // order is one of the peer's that takes such an application: a return needs goods received.
    void openForm(const std::string& type, const std::string& price = "59.00") {
        form = platform::Storyboard::named("Main")->instantiate<RefundTableViewController>(
            "refundTableViewController");
        ASSERT_TRUE(form);
        form->order_sn = type == "1" ? "201612050900004" : "201612140900001";
        form->totalPrice = price;
        form->refund_type = type;
        if (!app.nav) showOrderDetail();
        app.push(form);
        ASSERT_TRUE(app.waitFor([&] { return form->reasonList.size() == 4; }));
        for (int section = 0; section < form->numberOfSectionsInTableView(*form->mainTableView); ++section)
            form->tableView_cellForRowAtIndexPath(*form->mainTableView, {section, 0});
    }
    void chooseReason(int row) {
        ASSERT_TRUE(Inspector::tap(form->reasonCell->chooseBtn));
        ASSERT_TRUE(form->reasonsTableView);
        app.env.advance(0.5);
        ASSERT_TRUE(pressRow(*form->reasonsTableView, {0, row}));
        app.env.advance(0.6);
    }
    void typeAmount(const std::string& text) {
        auto field = form->amountCell->amountField;
        field->setText("");
        Inspector::type(field, text);
    }
    // Submits and waits for `tid` to reach the peer.
    bool submitAndWait(const std::string& tid) {
        size_t before = app.requestCount(tid);
        Inspector::tap(form->submitCell->submitBtn);
        return app.waitFor([&] { return app.requestCount(tid) > before; });
    }
    bool pickAlbum(const std::shared_ptr<platform::Button>& slot, const std::string& url) {
        if (!Inspector::tap(slot) || !Inspector::tapText("从手机相册选择")) return false;
        app.env.advance(1.0);
        bool picked = SimulatedImagePicker::pickPhoto(url);
        app.env.advance(1.0);
        return picked;
    }
    // A refund of 10 for the first reason, sent and accepted: the success page is on top.
    void applyForARefundOnly() {
        openForm("2");
        chooseReason(0);
        typeAmount("10");
        ASSERT_TRUE(submitAndWait("IF00171013"));
        ASSERT_TRUE(app.waitFor([&] { return successPage() != nullptr; }));
        app.settle();
    }
    std::shared_ptr<RefundSuccessController> successPage() const {
        return std::dynamic_pointer_cast<RefundSuccessController>(app.nav->topViewController());
    }

    std::shared_ptr<RefundTableViewController> form;
};

// The amount's placeholder is drawn inside its rounded box, clear of the border on either side.
TEST_F(RefundFormTest, TheAmountsPlaceholderStandsClearOfItsBorder) {
    openForm("2");
    app.window->layoutIfNeeded();
    auto field = form->amountCell->amountField;
    ASSERT_TRUE(Inspector::isVisible(*field));
    const auto box = field->convertRect_toView(field->bounds(), nullptr);
    const platform::test::ScreenPixels screen;
    const Color placeholder = Color::rgb(199, 199, 205);
    EXPECT_GT(screen.count(box, placeholder, 0.1), 20) << "the placeholder is drawn";
    const double inner = box.height() - 6;
    EXPECT_EQ(screen.count({box.minX() + 1, box.minY() + 3, 8, inner}, placeholder, 0.1), 0);
    EXPECT_EQ(screen.count({box.maxX() - 9, box.minY() + 3, 8, inner}, placeholder, 0.1), 0);
}

TEST_F(RefundFormTest, ARefundHasThreeSectionsAndAReturnFourWithThePhotos) {
    openForm("2");
    EXPECT_EQ(form->title(), "申请退款");
    EXPECT_EQ(app.lastBody("IF00171014"), (nlohmann::json{{"refund_type", "2"}}));
    EXPECT_EQ(form->numberOfSectionsInTableView(*form->mainTableView), 3);
    EXPECT_EQ(form->tableView_cellForRowAtIndexPath(*form->mainTableView, {2, 0}), form->submitCell);
    EXPECT_EQ(form->submitCell->submitBtn->title(), "提交申请");
    EXPECT_EQ(form->amountCell->amountField->placeholder(), "不大于59.00元");
    EXPECT_EQ(form->reasonCell->reasonLbl->text(), "选择退款原因");
    app.pop();
    openForm("1");
    EXPECT_EQ(form->numberOfSectionsInTableView(*form->mainTableView), 4);
    EXPECT_EQ(form->tableView_cellForRowAtIndexPath(*form->mainTableView, {2, 0}), form->chooseImgCell);
    EXPECT_EQ(form->tableView_heightForRowAtIndexPath(*form->mainTableView, {2, 0}), 100);
}

TEST_F(RefundFormTest, TheWholeSubmitButtonTakesTaps) {
    for (const char* type : {"2", "1"}) {
        SCOPED_TRACE(type);
        openForm(type);
        app.window->layoutIfNeeded();
        auto button = form->submitCell->submitBtn;
        for (const auto& mark : Inspector::marks())
            EXPECT_NE(mark.view, button) << mark.line();
        // A tap on its lowest line reaches it: no reason is chosen yet.
        auto frame = button->convertRect_toView(button->bounds(), app.window.get());
        ASSERT_TRUE(Inspector::tapAt(
            {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height - 1}));
        EXPECT_TRUE(app.shows("请选择退款原因"));
        app.env.advance(3);
        app.pop();
    }
}

TEST_F(RefundFormTest, SubmitChecksTheReasonThenTheAmountBeforeSending) {
    app.peer.script("IF00171014", peer::Script::rejection("1", "原因列表暂不可用"));
    form = platform::Storyboard::named("Main")->instantiate<RefundTableViewController>(
        "refundTableViewController");
    form->order_sn = "201612140900001";
    form->totalPrice = "59.00";
    form->refund_type = "2";
    showOrderDetail();
    app.push(form);
    ASSERT_TRUE(app.waitFor([&] { return app.shows("原因列表暂不可用"); }));
    typeAmount("12");
    form->doSubmit();
    EXPECT_TRUE(app.shows("请选择退款原因"));
    app.pop();

    openForm("2");
    chooseReason(1);
    EXPECT_EQ(form->reasonCell->reasonLbl->text(), "与描述不符");
    EXPECT_FALSE(form->bgView);
    form->doSubmit();
    EXPECT_TRUE(app.shows("请输入退款金额"));
    typeAmount("12.");
    Inspector::paste(form->remarksCell->remarkTextView, "杯盖漏水");
    ASSERT_TRUE(submitAndWait("IF00171013"));
    EXPECT_EQ(form->amountCell->amountField->text(), "12");
    EXPECT_EQ(app.lastBody("IF00171013"), (nlohmann::json{{"order_sn", "201612140900001"},
                                                          {"reason", "与描述不符"},
                                                          {"refund_total", "12"},
                                                          {"remark", "杯盖漏水"}}));
    ASSERT_TRUE(app.waitFor([&] { return successPage() != nullptr; }));
    EXPECT_EQ(successPage()->order_sn, "201612140900001");
}

TEST_F(RefundFormTest, ARefundTurnedDownByItsFlagKeepsTheFormAndShowsTheMessage) {
    app.peer.script("IF00171013", peer::Script::body({{"flag", false}, {"message", "该订单已申请过退款"}}));
    openForm("2");
    chooseReason(0);
    typeAmount("10");
    ASSERT_TRUE(submitAndWait("IF00171013"));
    ASSERT_TRUE(app.waitFor([&] { return !form->isSubmitting(); }));
    EXPECT_TRUE(app.shows("该订单已申请过退款"));
    EXPECT_EQ(app.nav->topViewController(), form);
    EXPECT_EQ(form->amountCell->amountField->text(), "10");
}

TEST_F(RefundFormTest, AReturnIsUploadedWithItsPhotosAsFileParts) {
    std::string red = platform::SimulatedPhotoLibrary::addPhoto(photo(Color::rgb(255, 0, 0)));
    std::string green = platform::SimulatedPhotoLibrary::addPhoto(photo(Color::rgb(0, 255, 0)));
    openForm("1");
    auto cell = form->chooseImgCell;
    EXPECT_TRUE(cell->view02->isHidden());
    ASSERT_TRUE(pickAlbum(cell->btn01, red));
    EXPECT_FALSE(cell->view02->isHidden());
    EXPECT_TRUE(cell->view03->isHidden());
    ASSERT_TRUE(pickAlbum(cell->btn02, red));
    EXPECT_TRUE(app.shows("该照片已存在"));
    ASSERT_TRUE(SimulatedImagePicker::current()); // the picker stays open
    ASSERT_TRUE(SimulatedImagePicker::pickPhoto(green));
    app.env.advance(1.0);
    EXPECT_EQ(form->photos.count(), 2);
    EXPECT_FALSE(cell->view03->isHidden());
    EXPECT_TRUE(cell->btn03->backgroundImage(platform::ControlState::Normal));
    EXPECT_FALSE(cell->btn01->backgroundImage(platform::ControlState::Normal));

    // Tapping a filled slot removes its photo at once; the green one moves up.
    ASSERT_TRUE(Inspector::tap(cell->btn01));
    EXPECT_EQ(form->photos.count(), 1);
    EXPECT_EQ(form->photos.at(1)->reference, green);
    EXPECT_TRUE(cell->view03->isHidden());

    chooseReason(0);
    typeAmount("39");
    ASSERT_TRUE(submitAndWait("IF00171024"));
    auto request = app.peer.requests("IF00171024").back();
    EXPECT_EQ(request.server, "file");
    EXPECT_EQ(request.body["refund_total"], "39");
    EXPECT_EQ(request.body["remark"], "");
    // "json" and the one photo as JPEG; the empty slots send nothing.
    ASSERT_EQ(request.parts.size(), 2u);
    EXPECT_EQ(request.parts[1].bytes.substr(0, 2), std::string("\xff\xd8"));
    ASSERT_TRUE(app.waitFor([&] { return successPage() != nullptr; }));
}

TEST_F(RefundFormTest, RemarksStopAt999UnitsWithoutSplittingACharacter) {
    openForm("2");
    auto text = form->remarksCell->remarkTextView;
    ASSERT_TRUE(text->becomeFirstResponder());
    Inspector::paste(text, std::string(1200, 'a'));
    EXPECT_EQ(text->text(), std::string(999, 'a'));
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_TRUE(app.shows("已达到最大输入长度"));

    text->setText("");
    ASSERT_TRUE(text->becomeFirstResponder());
    Inspector::paste(text, std::string(998, 'b') + "😀");
    EXPECT_EQ(text->text(), std::string(998, 'b'));
    EXPECT_TRUE(platform::Text::isValidUtf8(text->text()));

    text->setText("");
    ASSERT_TRUE(text->becomeFirstResponder());
    Inspector::paste(text, std::string(999, 'c'));
    EXPECT_EQ(text->text(), std::string(999, 'c'));
    EXPECT_FALSE(text->isFirstResponder());
}

TEST_F(RefundFormTest, SuccessBackReturnsToTheOrderDetailAndMarksItChanged) {
    ASSERT_NO_FATAL_FAILURE(applyForARefundOnly());
    ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack"))); // the bar's back button, as a user taps it
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), detail);
    EXPECT_TRUE(detail->orderDidChange);

    // Without an order detail page below, only the success page goes.
    auto root = platform::ViewController::create();
    app.showInTab(root);
    auto page =
        platform::Storyboard::named("Main")->instantiate<RefundSuccessController>("refundSuccessController");
    auto below = platform::ViewController::create();
    app.push(below);
    app.push(page);
    ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack")));
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), below);
}

TEST_F(RefundFormTest, ASwipeBackFromTheSuccessPageReturnsToTheOrderDetailNotTheForm) {
    ASSERT_NO_FATAL_FAILURE(applyForARefundOnly());
    Inspector::swipeBack();
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), detail);
    EXPECT_TRUE(detail->orderDidChange);
}

} // namespace
} // namespace veltrox::test
