#include "tests/app/Order/Refund/RefundRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ScreenPixels.h"

#include "Order/Refund/RefundSuccessController.h"
#include "Order/Refund/RefundTableViewController.h"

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

class RefundFormTest : public testing::Test {
protected:
    void SetUp() override { rig.app.start(); }

    // Pushes the form for `type` ("1" return, "2" refund only) at most `price` over the order
    // detail stand-in, for the order `orderSn`.
    void push(const std::string& type, const std::string& price, const std::string& orderSn) {
        form = platform::Storyboard::named("Main")->instantiate<RefundTableViewController>(
            "refundTableViewController");
        ASSERT_TRUE(form);
        // The fields are filled in before the push, because the shown form sends refund_type when
        // it asks for its reasons.
        form->order_sn = orderSn;
        form->totalPrice = price;
        form->refund_type = type;
        // Only the first push of a test builds the tab; later ones reuse its stack, so rig.detail
        // stays the same page.
        if (!rig.app.nav) rig.showOrderDetail();
        rig.app.push(form);
    }
    // The form for `type` at most `price`, its reasons loaded. The order is one of the peer's that
    // takes such an application: a return needs goods received.
    void openForm(const std::string& type, const std::string& price = "59.00") {
        // A test may open several forms. With one request already counted, the wait below asks for
        // two, so the earlier load cannot satisfy it.
        size_t asked = rig.app.requestCount("IF00171014");
        push(type, price, type == "1" ? "202612050900004" : "202612140100001");
        ASSERT_TRUE(rig.app.waitForRequests("IF00171014", asked + 1));
        // The wait above ends when the request is counted; this lets the reply be handled, so the
        // reasons are there to choose.
        ASSERT_TRUE(rig.app.env.runUntilIdle());
        rig.app.window->layoutIfNeeded();
        ASSERT_TRUE(list());
    }
    static std::shared_ptr<platform::TableView> list() { return listById("refundForm"); }
    static std::shared_ptr<platform::TextField> amountField() {
        return std::dynamic_pointer_cast<platform::TextField>(Inspector::findId("amountField"));
    }
    static std::shared_ptr<platform::TextView> remarks() {
        return std::dynamic_pointer_cast<platform::TextView>(Inspector::findId("remarkTextView"));
    }
    static std::shared_ptr<platform::Button> submitButton() {
        return std::dynamic_pointer_cast<platform::Button>(Inspector::findId("submitBtn"));
    }
    static std::shared_ptr<platform::Button> slot(int index) {
        return std::dynamic_pointer_cast<platform::Button>(
            Inspector::findId("photoSlot" + std::to_string(index)));
    }
    // What the form's row at `path` shows.
    std::set<std::string> rowTexts(platform::IndexPath path) {
        auto cell = list()->cellForRowAtIndexPath(path);
        // A missing row yields a readable text, so the comparison fails with a message and no null
        // cell is dereferenced.
        return cell ? textsIn(*cell) : std::set<std::string>{"(row not shown)"};
    }
    // Whether the view of id `id` shows inside the form's row at `path`.
    bool rowHolds(platform::IndexPath path, const std::string& id) {
        auto cell = list()->cellForRowAtIndexPath(path);
        auto shown = Inspector::findId(id);
        // Finding the id is not enough, as the view could sit in another row; it has to descend
        // from this cell.
        return cell && shown && shown->isDescendantOfView(cell.get());
    }
    void chooseReason(int row) {
        ASSERT_TRUE(Inspector::tap(Inspector::findId("chooseReason")));
        rig.app.env.advance(0.5); // the panel slides up
        auto reasons = listById("refundReasons");
        ASSERT_TRUE(reasons);
        // Rows count from 0, so chooseReason(1) takes the second reason.
        ASSERT_TRUE(pressRow(*reasons, {0, row}));
        // Time for the panel to go away, so that the next tap lands on the form.
        rig.app.env.advance(0.6);
    }
    void typeAmount(const std::string& text) {
        auto field = amountField();
        ASSERT_TRUE(field);
        // Starts from an empty field, so an amount left from before cannot mix with the new one.
        field->setText("");
        Inspector::type(field, text);
    }
    void tapSubmit() { ASSERT_TRUE(Inspector::tap(submitButton())); }
    // Submits and waits for `tid` to reach the peer.
    bool submitAndWait(const std::string& tid) {
        // The tap's own result is not looked at: if the button is missed, no new request arrives
        // and the wait returns false.
        size_t before = rig.app.requestCount(tid);
        Inspector::tap(submitButton());
        return rig.app.waitFor([&] { return rig.app.requestCount(tid) > before; });
    }
    bool pickAlbum(const std::shared_ptr<platform::Button>& button, const std::string& url) {
        if (!Inspector::tap(button) || !Inspector::tapText("从手机相册选择")) return false;
        rig.app.env.advance(1.0);
        // True means that the picker took the pick, not that the form kept the photo. A duplicate
        // also returns true and is then turned down by the form.
        bool picked = SimulatedImagePicker::pickPhoto(url);
        rig.app.env.advance(1.0);
        return picked;
    }
    // A refund of 10 for the first reason, sent and accepted: the success page is on top.
    void applyForARefundOnly() {
        // A fatal assertion ends only the function it stands in. Callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too.
        openForm("2");
        chooseReason(0);
        typeAmount("10");
        ASSERT_TRUE(submitAndWait("IF00171013"));
        ASSERT_TRUE(rig.app.waitFor([&] { return successPage() != nullptr; }));
        rig.app.advanceHalfSecond();
    }
    std::shared_ptr<RefundSuccessController> successPage() const {
        // The cast gives null while another page is on top, which lets waitFor poll this until the
        // success page arrives.
        return std::dynamic_pointer_cast<RefundSuccessController>(rig.app.nav->topViewController());
    }

    RefundRig rig;
    // The form pushed last. Holding it here keeps it alive for comparison whatever the navigation
    // stack does.
    std::shared_ptr<RefundTableViewController> form;
};

// The amount's placeholder is drawn inside its rounded box, clear of the border on either side.
TEST_F(RefundFormTest, TheAmountsPlaceholderStandsClearOfItsBorder) {
    openForm("2");
    rig.app.window->layoutIfNeeded();
    auto field = amountField();
    ASSERT_TRUE(field);
    const auto box = field->convertRect_toView(field->bounds(), nullptr);
    const platform::test::ScreenPixels screen;
    const Color placeholder = Color::rgb(199, 199, 205);
    // Checked first so that the zero counts below mean something: the colour does occur in the
    // box, just not near its sides.
    EXPECT_GT(screen.count(box, placeholder, 0.1), 20) << "the placeholder is drawn";
    // Both strips are 8 wide and start 1 inside the side border, the right one running from maxX -
    // 9 to maxX - 1. Cutting 3 at top and bottom keeps them off the horizontal borders: a box 30
    // high gives strips 24 high.
    const double inner = box.height() - 6;
    EXPECT_EQ(screen.count({box.minX() + 1, box.minY() + 3, 8, inner}, placeholder, 0.1), 0);
    EXPECT_EQ(screen.count({box.maxX() - 9, box.minY() + 3, 8, inner}, placeholder, 0.1), 0);
}

TEST_F(RefundFormTest, ARefundHasThreeSectionsAndAReturnFourWithThePhotos) {
    openForm("2");
    EXPECT_EQ(form->title(), "申请退款");
    // The whole body is compared, so the request for reasons may carry nothing but the type.
    EXPECT_EQ(rig.app.lastBody("IF00171014"), (nlohmann::json{{"refund_type", "2"}}));
    EXPECT_EQ(list()->numberOfSections(), 3);
    EXPECT_TRUE(rowHolds({2, 0}, "submitBtn"));
    EXPECT_EQ(list()->rectForRowAtIndexPath({2, 0}).height(), 66);
    ASSERT_TRUE(submitButton() && amountField());
    EXPECT_EQ(submitButton()->title(), "提交申请");
    // The limit in the placeholder is the totalPrice that openForm() passed, 59.00 by default.
    EXPECT_EQ(amountField()->placeholder(), "不大于59.00元");
    EXPECT_TRUE(rowTexts({0, 0}).count("选择退款原因"));
    rig.app.pop();
    openForm("1");
    // The photos take section 2 of a return and move the submit button to section 3.
    EXPECT_EQ(list()->numberOfSections(), 4);
    EXPECT_TRUE(rowHolds({2, 0}, "photoSlot1"));
    EXPECT_EQ(list()->rectForRowAtIndexPath({2, 0}).height(), 100);
    EXPECT_TRUE(rowHolds({3, 0}, "submitBtn"));
}

TEST_F(RefundFormTest, TheWholeSubmitButtonTakesTaps) {
    for (const char* type : {"2", "1"}) {
        SCOPED_TRACE(type);
        openForm(type);
        rig.app.window->layoutIfNeeded();
        auto button = submitButton();
        ASSERT_TRUE(button);
        for (const auto& mark : Inspector::marks())
            EXPECT_NE(mark.view, button) << mark.line();
        // A tap on its lowest line reaches it: no reason is chosen yet.
        auto frame = button->convertRect_toView(button->bounds(), rig.app.window.get());
        // Aims at the middle of the width, 1 above the bottom edge: a button at y 600 and 50 high
        // is tapped at 649.
        ASSERT_TRUE(Inspector::tapAt(
            {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height - 1}));
        // No amount is typed either, so this message also shows that the reason is checked before
        // the amount.
        EXPECT_TRUE(rig.app.shows("请选择退款原因"));
        // Lets the toast run out, so the second type cannot pass on the message of the first.
        rig.app.env.advance(3);
        rig.app.pop();
    }
}

TEST_F(RefundFormTest, SubmitChecksTheReasonThenTheAmountBeforeSending) {
    rig.app.peer.script("IF00171014", peer::Script::rejection("1", "原因列表暂不可用"));
    // Uses push() and waits for the rejection's message, since here no reasons arrive and none can
    // be chosen. The amount typed next is valid, which leaves the reason as the only thing to
    // complain about.
    push("2", "59.00", "202612140100001");
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("原因列表暂不可用"); }));
    typeAmount("12");
    tapSubmit();
    EXPECT_TRUE(rig.app.shows("请选择退款原因"));
    EXPECT_EQ(amountField()->text(), "12");
    rig.app.pop();

    // The scripted rejection answered the first load only; this form gets the peer's own reasons.
    openForm("2");
    chooseReason(1);
    EXPECT_TRUE(rowTexts({0, 0}).count("与描述不符"));
    EXPECT_FALSE(listById("refundReasons")); // the chooser is gone
    tapSubmit();
    EXPECT_TRUE(rig.app.shows("请输入退款金额"));
    // The trailing dot is dropped on submit: "12." becomes "12" both in the field and in
    // refund_total.
    typeAmount("12.");
    Inspector::paste(remarks(), "杯盖漏水");
    auto field = amountField(); // the success page may cover the form once the reply is in
    ASSERT_TRUE(field);
    ASSERT_TRUE(submitAndWait("IF00171013"));
    EXPECT_EQ(field->text(), "12");
    // Comparing the whole body also proves that a refund only sends no further keys.
    EXPECT_EQ(rig.app.lastBody("IF00171013"), (nlohmann::json{{"order_sn", "202612140100001"},
                                                              {"reason", "与描述不符"},
                                                              {"refund_total", "12"},
                                                              {"remark", "杯盖漏水"}}));
    ASSERT_TRUE(rig.app.waitFor([&] { return successPage() != nullptr; }));
    EXPECT_EQ(successPage()->order_sn, "202612140100001");
}

TEST_F(RefundFormTest, ARefundTurnedDownByItsFlagKeepsTheFormAndShowsTheMessage) {
    // This reply is an ordinary body, not a rejection. The refusal lies in its flag alone, so the
    // form has to read it before it moves on.
    rig.app.peer.script("IF00171013",
                        peer::Script::body({{"flag", false}, {"message", "该订单已申请过退款"}}));
    openForm("2");
    chooseReason(0);
    typeAmount("10");
    ASSERT_TRUE(submitAndWait("IF00171013"));
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("该订单已申请过退款"); }));
    // The form stays on top with its amount, so the user can correct and submit again.
    EXPECT_EQ(rig.app.nav->topViewController(), form);
    ASSERT_TRUE(amountField());
    EXPECT_EQ(amountField()->text(), "10");
}

TEST_F(RefundFormTest, AReturnIsUploadedWithItsPhotosAsFileParts) {
    // Two plain colours let the test tell the photos apart by their pixels later on.
    std::string red = platform::SimulatedPhotoLibrary::addPhoto(RefundRig::photo(Color::rgb(255, 0, 0)));
    std::string green = platform::SimulatedPhotoLibrary::addPhoto(RefundRig::photo(Color::rgb(0, 255, 0)));
    openForm("1");
    // Only the next free slot is offered: with no photo slot 1, with one photo slots 1 and 2.
    EXPECT_FALSE(slot(2));
    ASSERT_TRUE(pickAlbum(slot(1), red));
    EXPECT_TRUE(slot(2));
    EXPECT_FALSE(slot(3));
    // The same photo again: the pick itself succeeds, but the form refuses to add it twice.
    ASSERT_TRUE(pickAlbum(slot(2), red));
    EXPECT_TRUE(rig.app.shows("该照片已存在"));
    ASSERT_TRUE(SimulatedImagePicker::current()); // the picker stays open
    ASSERT_TRUE(SimulatedImagePicker::pickPhoto(green));
    rig.app.env.advance(1.0);
    rig.app.window->layoutIfNeeded();
    // Two photos: their slots show them, the third offers to add one.
    ASSERT_TRUE(slot(1) && slot(2) && slot(3));
    // The background image marks the slot that offers to add a photo; a filled slot has none.
    EXPECT_TRUE(slot(3)->backgroundImage(platform::ControlState::Normal));
    EXPECT_FALSE(slot(1)->backgroundImage(platform::ControlState::Normal));
    EXPECT_FALSE(slot(2)->backgroundImage(platform::ControlState::Normal));

    // Tapping a filled slot removes its photo at once; the green one moves up.
    ASSERT_TRUE(Inspector::tap(slot(1)));
    rig.app.window->layoutIfNeeded();
    // One photo is left, so slot 2 offers to add again and slot 3 goes away.
    EXPECT_FALSE(slot(3));
    ASSERT_TRUE(slot(1) && slot(2));
    EXPECT_TRUE(slot(2)->backgroundImage(platform::ControlState::Normal));
    {
        auto first = slot(1)->convertRect_toView(slot(1)->bounds(), nullptr);
        const platform::test::ScreenPixels screen;
        EXPECT_GT(screen.count(first, Color::rgb(0, 255, 0), 0.1), 0) << "the green photo moved up";
        EXPECT_EQ(screen.count(first, Color::rgb(255, 0, 0), 0.1), 0);
    }

    chooseReason(0);
    typeAmount("39");
    ASSERT_TRUE(submitAndWait("IF00171024"));
    auto request = rig.app.peer.requests("IF00171024").back();
    EXPECT_EQ(request.server, "file");
    EXPECT_EQ(request.body["refund_total"], "39");
    // Remarks that were never touched are sent as an empty string, not left out.
    EXPECT_EQ(request.body["remark"], "");
    // "json" and the one photo as JPEG; the empty slots send nothing.
    ASSERT_EQ(request.parts.size(), 2u);
    // Part 0 is the json, so the photo is part 1. FF D8 are the bytes a JPEG starts with.
    EXPECT_EQ(request.parts[1].bytes.substr(0, 2), std::string("\xff\xd8"));
    ASSERT_TRUE(rig.app.waitFor([&] { return successPage() != nullptr; }));
}

TEST_F(RefundFormTest, RemarksStopAt999UnitsWithoutSplittingACharacter) {
    openForm("2");
    auto text = remarks();
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->becomeFirstResponder());
    // 1200 characters are cut to 999, editing ends and the toast says why.
    Inspector::paste(text, std::string(1200, 'a'));
    EXPECT_EQ(text->text(), std::string(999, 'a'));
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_TRUE(rig.app.shows("已达到最大输入长度"));

    text->setText("");
    // Reaching the limit took the focus away, so it has to be given back before each paste.
    ASSERT_TRUE(text->becomeFirstResponder());
    // The emoji takes two UTF-16 units, and 998 + 2 = 1000 is one too many. Half of it would fit
    // but would be broken text, so it is dropped whole and 998 remain.
    Inspector::paste(text, std::string(998, 'b') + "😀");
    EXPECT_EQ(text->text(), std::string(998, 'b'));
    EXPECT_TRUE(platform::Text::isValidUtf8(text->text()));

    text->setText("");
    ASSERT_TRUE(text->becomeFirstResponder());
    // Exactly 999 loses nothing, yet editing ends as well: the limit acts when it is reached, not
    // only when it is passed.
    Inspector::paste(text, std::string(999, 'c'));
    EXPECT_EQ(text->text(), std::string(999, 'c'));
    EXPECT_FALSE(text->isFirstResponder());
}

TEST_F(RefundFormTest, SuccessBackReturnsToTheOrderDetailAndMarksItChanged) {
    ASSERT_NO_FATAL_FAILURE(applyForARefundOnly());
    ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack"))); // the bar's back button, as a user taps it
    rig.app.advanceHalfSecond();
    // The stack was order detail, form, success page. Back skips the form, so an application
    // already sent is not shown for sending again.
    EXPECT_EQ(rig.app.nav->topViewController(), rig.detail);
    EXPECT_TRUE(rig.detail->orderDidChange);

    // Without an order detail page below, only the success page goes.
    auto root = platform::ViewController::create();
    // A new tab with a plain root, so the stack holds no order detail page to return to.
    rig.app.showInTab(root);
    auto page =
        platform::Storyboard::named("Main")->instantiate<RefundSuccessController>("refundSuccessController");
    auto below = platform::ViewController::create();
    rig.app.push(below);
    rig.app.push(page);
    ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack")));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), below);
}

TEST_F(RefundFormTest, ASwipeBackFromTheSuccessPageReturnsToTheOrderDetailNotTheForm) {
    ASSERT_NO_FATAL_FAILURE(applyForARefundOnly());
    // The gesture does not go through the bar's button, yet it has to skip the form and mark the
    // order just the same.
    Inspector::swipeBack();
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), rig.detail);
    EXPECT_TRUE(rig.detail->orderDidChange);
}

} // namespace
} // namespace veltrox::test
