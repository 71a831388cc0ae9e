#include "tests/app/Order/Refund/RefundRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ScreenPixels.h"

#include "Order/Refund/DeliveryChooseController.h"
#include "Order/Refund/InputDeliveryController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace veltrox::test {
namespace {

using platform::Inspector;

class WaybillTest : public testing::Test {
protected:
    void SetUp() override { rig.app.start(); }

    void openEntry() {
        // Counted before the screen opens, so that a second entry in the same test waits for its
        // own request: with one already made, it waits for two.
        size_t lists = rig.app.requestCount("IF00171016");
        entry = rig.open<InputDeliveryController>("inputDeliveryController");
        ASSERT_TRUE(entry);
        entry->order_sn = "202612010700005"; // the peer's return awaiting its waybill
        ASSERT_TRUE(rig.app.waitForRequests("IF00171016", lists + 1));
        ASSERT_TRUE(rig.app.env.runUntilIdle()); // the carriers have reached the entry
    }
    // What the screens show, by id.
    static std::shared_ptr<platform::TableView> table(const char* id) {
        // Null when nothing on screen has this id or it is not a table, so callers assert before
        // dereferencing.
        return std::dynamic_pointer_cast<platform::TableView>(Inspector::findId(id));
    }
    static std::string carrierShown() {
        auto label = std::dynamic_pointer_cast<platform::Label>(Inspector::findId("carrierName"));
        // "?" sets a missing label apart from one with empty text.
        return label ? label->text() : "?";
    }
    static std::shared_ptr<platform::TextField> codeField() {
        return std::dynamic_pointer_cast<platform::TextField>(Inspector::findId("codeField"));
    }
    static void tapSubmit() { ASSERT_TRUE(Inspector::tap(Inspector::findId("waybillSubmit"))); }
    // Opens the carrier list from the first row.
    void openCarriers() {
        ASSERT_TRUE(table("waybillTable"));
        ASSERT_TRUE(pressRow(*table("waybillTable"), {0, 0}));
        // Gives the push time to finish before the top screen and its table are looked up.
        rig.app.advanceHalfSecond();
        ASSERT_TRUE(std::dynamic_pointer_cast<DeliveryChooseController>(rig.app.nav->topViewController()));
        ASSERT_TRUE(table("carrierTable"));
    }
    // Opens the carrier list, which offers the peer's three carriers, and taps carrier `row`.
    void chooseCarrier(int row) {
        // A failed ASSERT inside a helper returns from that helper only. Without this wrapper the
        // next line would dereference a table that may not be there.
        ASSERT_NO_FATAL_FAILURE(openCarriers());
        EXPECT_EQ(table("carrierTable")->numberOfRowsInSection(0), 3);
        ASSERT_TRUE(pressRow(*table("carrierTable"), {0, row}));
        rig.app.advanceHalfSecond();
    }
    void typeWaybill(const std::string& text) {
        ASSERT_TRUE(codeField());
        // Cleared first so that the field ends up holding `text` alone.
        codeField()->setText("");
        Inspector::type(codeField(), text);
    }

    RefundRig rig;
    std::shared_ptr<InputDeliveryController> entry;
};

TEST_F(WaybillTest, ACarrierAndANumberOfMoreThanTenCharactersAreSentAndTheOrderShowsAgain) {
    openEntry();
    EXPECT_EQ(carrierShown(), "选择物流商");
    // Eleven characters, long enough to pass, so the missing carrier is the only thing left to
    // refuse.
    typeWaybill("SF123456789");
    tapSubmit();
    EXPECT_TRUE(rig.app.shows("请选择物流商"));

    // Two choices in a row: the later one must replace the earlier, and each must lead back to the
    // entry.
    chooseCarrier(0);
    chooseCarrier(1);
    EXPECT_EQ(rig.app.nav->topViewController(), entry);
    EXPECT_EQ(carrierShown(), "中通快递");

    // The limit is exclusive: exactly 10 characters are refused before any request is made, and
    // the 11 of "ZT123456789" go through.
    typeWaybill("ZT12345678"); // 10 characters
    tapSubmit();
    EXPECT_TRUE(rig.app.shows("运单号必须大于10位"));
    EXPECT_EQ(rig.app.requestCount("IF00171025"), 0u);

    typeWaybill("ZT123456789");
    tapSubmit();
    tapSubmit(); // while the first is on its way
    ASSERT_TRUE(rig.app.waitForRequests("IF00171025", 1));
    // The body carries the chosen carrier's id, D02 for row 1, and not the name shown on the
    // entry.
    EXPECT_EQ(rig.app.lastBody("IF00171025"), (nlohmann::json{{"order_sn", "202612010700005"},
                                                              {"delivery_sn", "ZT123456789"},
                                                              {"delivery_corp_id", "D02"}}));
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.nav->topViewController() == rig.detail; }));
    EXPECT_TRUE(rig.app.shows("物流单号提交成功"));
    // A successful submit returns to the order page without reporting a change to it.
    EXPECT_FALSE(rig.detail->orderDidChange);
    // Counted after the return to the order page, so a request from the second tap would show up
    // here.
    EXPECT_EQ(rig.app.requestCount("IF00171025"), 1u);
}

TEST_F(WaybillTest, AFailedCarrierListLeavesNothingToChooseAndAFailedSubmitKeepsTheEntry) {
    // Scripted before the entry opens, because opening it is what asks for the carriers.
    rig.app.peer.script("IF00171016", peer::Script::rejection("1", "物流公司列表加载失败"));
    openEntry();
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("物流公司列表加载失败"); }));
    // The list still opens after the failure, with no rows in it.
    ASSERT_NO_FATAL_FAILURE(openCarriers());
    EXPECT_EQ(rig.app.nav->topViewController()->title(), "选择物流商");
    EXPECT_EQ(table("carrierTable")->numberOfRowsInSection(0), 0);
    rig.app.pop();
    tapSubmit();
    EXPECT_TRUE(rig.app.shows("请选择物流商"));

    // A failed submit leaves the entry as typed, ready to send again (an entry whose carriers came).
    rig.app.pop();
    // The scripted rejection was used up by the first entry, so this one gets the peer's own three
    // carriers.
    openEntry();
    chooseCarrier(0);
    EXPECT_EQ(carrierShown(), "顺丰速运");
    typeWaybill("SF1234567890");
    rig.app.peer.script("IF00171025", peer::Script::rejection("1", "运单号无效"));
    tapSubmit();
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("运单号无效"); }));
    ASSERT_TRUE(rig.app.waitForRequests("IF00171025", 1));
    ASSERT_TRUE(rig.app.env.runUntilIdle()); // the refusal has reached the entry
    EXPECT_EQ(rig.app.nav->topViewController(), entry);
    EXPECT_EQ(codeField()->text(), "SF1234567890");
    // A second request shows that the refusal also lifted the block on repeated taps.
    tapSubmit();
    ASSERT_TRUE(rig.app.waitForRequests("IF00171025", 2));
}

// Each carrier's row shows a courier's mark (the peer's orange van), not a shop's.
TEST_F(WaybillTest, TheCarrierListShowsACouriersMark) {
    openEntry();
    ASSERT_NO_FATAL_FAILURE(openCarriers());
    EXPECT_EQ(table("carrierTable")->numberOfRowsInSection(0), 3);
    auto row = table("carrierTable")->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    auto logo = std::dynamic_pointer_cast<platform::ImageView>(idIn(*row, "carrierLogo"));
    ASSERT_TRUE(logo);
    // The row starts with the placeholder image, so the pixels mean nothing until the logo has
    // replaced it.
    ASSERT_TRUE(rig.app.waitFor([&] { return logo->image() != platform::Image::named("empty_photo"); }));
    rig.app.window->layoutIfNeeded();
    // Converting to a null view gives window coordinates, which is where the pixels are counted.
    const auto box = logo->convertRect_toView(logo->bounds(), nullptr);
    const platform::test::ScreenPixels screen;
    // More than a third of the logo's area must be close to the orange: for a 30 by 30 box, over
    // 300.
    EXPECT_GT(screen.count(box, platform::Color::rgb(245, 140, 30), 0.08), box.width() * box.height() / 3);
}

} // namespace
} // namespace veltrox::test
