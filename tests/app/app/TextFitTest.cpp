// Rows whose texts vary show them whole on the narrowest and the usual screen, as the screens show
// them: the user's lottery number beside its state, the purchase limit and a rush-buy's closing text
// on the flash sale, a voucher's title and code, the order amount's title; and the address card's
// default mark stays inside its card.
#include "tests/app/Order/OrderDetailRig.h"
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ZoneGuard.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace veltrox::test {
namespace {

using nlohmann::json;

// Whether `label` draws its whole text in its frame: wrapped at its width, the text needs no more
// lines than the label allows and no more height than its frame has.
testing::AssertionResult fits(const std::shared_ptr<platform::Label>& label) {
    // A missing label is a failure of its own, so callers can pass what labelIn returns without
    // checking it first.
    if (!label) return testing::AssertionFailure() << "no such label shows";
    auto& measurer = platform::TextMeasurer::current();
    double width = label->frame().width();
    // Measured with 0 in place of the label's line limit, this is the height of the full text; the
    // next measurement applies the limit.
    double whole = measurer.measure(label->text(), label->font(), width, 0, 0).height;
    double shown = measurer.measure(label->text(), label->font(), width, label->numberOfLines(), 0).height;
    // Both conditions are needed, since a text can be cut by the line limit or by the frame. If
    // one line is 20 points high and the text wraps to two, a one-line label gives whole 40
    // against shown 20 and fails even in a tall frame. The half point absorbs rounding in the
    // measured heights.
    if (whole <= shown + 0.5 && whole <= label->frame().height() + 0.5) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"" << label->text() << "\" needs " << whole << " points high at width " << width << ", shows "
           << std::min(shown, label->frame().height());
}

// Where `view` shows on the screen (an empty rect for none).
platform::Rect onScreen(const std::shared_ptr<platform::View>& view) {
    // Converting to nullptr gives coordinates common to the whole window, so the edges of views
    // with different parents can be compared.
    return view ? view->convertRect_toView(view->bounds(), nullptr) : platform::Rect{};
}

// The visible row that shows `text`, or nullptr.
std::shared_ptr<platform::TableViewCell> rowShowing(const std::string& text) {
    // The first match wins, so a text looked up here should be one that a single visible row
    // shows.
    for (const auto& row : platform::Inspector::findAll<platform::TableViewCell>())
        if (labelIn(*row, text)) return row;
    return nullptr;
}

// A phone `width` points wide: the 4-inch screen's 320, or the usual 375.
void useScreenOfWidth(double width) {
    // The height follows the width: 320 gives 320 by 568, and 375 gives 375 by 667.
    platform::Screen::main().setSize({width, width < 375 ? 568.0 : 667.0}, 2);
}

class TextFitTest : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // The size is set before the app starts, so that its window and screens are laid out at
        // this width from the beginning.
        useScreenOfWidth(GetParam());
        app.start();
    }
    // Pushes the screen `sceneId` of "Main" and waits until a row shows `text`.
    std::shared_ptr<platform::TableViewCell> openUntilRowShows(const std::string& sceneId,
                                                               const std::string& text) {
        auto screen = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(sceneId);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and the null return leaves it to the caller to stop.
        EXPECT_TRUE(screen) << sceneId;
        if (!screen) return nullptr;
        app.showPushed(screen);
        // Layout is forced on each try, so that rows which have just arrived have their final
        // frames when the caller measures them.
        EXPECT_TRUE(app.waitFor([&] {
            app.window->layoutIfNeeded();
            return rowShowing(text) != nullptr;
        })) << "no row shows \""
            << text << "\"";
        // Looked up afresh after the wait; it is nullptr when the wait ran out, which is why the
        // tests assert the row before using it.
        return rowShowing(text);
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

// The name is the width cut to a whole number, as in ".../320", because gtest names may not
// contain a dot. Two widths with the same whole part would clash.
INSTANTIATE_TEST_SUITE_P(Widths, TextFitTest, testing::Values(320.0, 375.0),
                         [](const auto& info) { return std::to_string(int(info.param)); });

TEST_P(TextFitTest, ALotteryEntryShowsItsNumberAndStateWhole) {
    // The reply is scripted before the screen is opened, so that it is there when the screen asks
    // for its list. The row is then found by the number behind its "抽奖号：" prefix.
    app.peer.script("IF00171007",
                    peer::Script::body({{"haveNext", "0"},
                                        {"list", json::array({{{"pk_id", "L1"},
                                                               {"goods_name", "扫地机器人"},
                                                               {"luck_draw_number", "1000012345"},
                                                               {"order_sn", "SN1"},
                                                               {"luck_draw_state", "3"},
                                                               {"join_people", "88"}}})}}));
    auto row = openUntilRowShows("myLotteryController", "抽奖号：1000012345");
    ASSERT_TRUE(row);
    auto number = labelIn(*row, "抽奖号：1000012345");
    auto state = labelIn(*row, "未中奖");
    EXPECT_TRUE(fits(number));
    EXPECT_TRUE(fits(state));
    // Each label may fit its own frame and still run into its neighbour, so the number's right
    // edge is also held against the state's left edge.
    EXPECT_LE(onScreen(number).maxX(), onScreen(state).minX());
}

TEST_P(TextFitTest, FlashSaleRowsShowThePurchaseLimitAndARushBuysClosingTextWhole) {
    // The two rows differ only in id, kind and limited, which go to promotion_number and
    // is_purchase. Both carry the same end_description, though only the rush buy's is looked for.
    auto goods = [](const std::string& id, const std::string& kind, const std::string& limited) {
        return json{{"ptId", "A"},
                    {"goods_id", id},
                    {"goods_name", "商品" + id},
                    {"goods_img_url", ""},
                    {"start_time", "1797213600000"},
                    {"end_time", "1797271200000"},
                    {"status", "1"},
                    {"time", "3600000"},
                    {"price", "29.90"},
                    {"market_price", "69.00"},
                    {"store", "200"},
                    {"unit", "件"},
                    {"promotion_number", kind},
                    {"is_purchase", limited},
                    {"end_description", "每人限购1把，售完即止"}};
    };
    // A flash sale limited per person, then a rush buy with its closing text.
    app.peer.script("IF00171001", peer::Script::body(
                                      {{"haveNext", "0"},
                                       {"list", json::array({goods("1", "1", "1"), goods("2", "2", "0")})}}));
    auto limited = openUntilRowShows("dravosineController", "商品1");
    ASSERT_TRUE(limited);
    // The text looked for is the reply's store, 200, followed by its unit, 件.
    auto limit = labelIn(*limited, "200件");
    auto limitedPrice = labelIn(*limited, "29.90");
    EXPECT_TRUE(fits(limit));
    EXPECT_TRUE(fits(limitedPrice));

    // Both goods come in one reply, so once the first row shows, the second is looked up without
    // another wait.
    auto rush = rowShowing("商品2");
    ASSERT_TRUE(rush);
    auto price = labelIn(*rush, "29.90");
    auto listPrice = labelIn(*rush, "原价:69.00元");
    auto closing = labelIn(*rush, "每人限购1把，售完即止");
    for (const auto& label : {price, listPrice, closing})
        EXPECT_TRUE(fits(label));
    EXPECT_LE(onScreen(listPrice).maxX(), onScreen(closing).minX());
    EXPECT_LE(onScreen(price).maxX(), onScreen(labelIn(*rush, "元")).minX());
}

TEST_P(TextFitTest, AVouchersTitleCodeAndEndDateShowWhole) {
    // The id ends the ticket code as well, so voucher "1" has the code "8812 3301 5521" and each
    // row can be checked against its own code.
    auto voucher = [](const std::string& id, const std::string& name) {
        return json{{"ticket_id", id},
                    {"goods_id", "g" + id},
                    {"goods_name", name},
                    {"goods_img_url", ""},
                    {"promotion_number", "1"},
                    {"consume_end_time", "1799830800000"},
                    {"ticket_code", "8812 3301 552" + id},
                    {"ptId", "p" + id}};
    };
    app.peer.script("IF00171006",
                    peer::Script::body({{"haveNext", "0"},
                                        {"list", json::array({voucher("1", "咖啡兑换券"),
                                                              voucher("2", "城市交通卡充值券 50元")})}}));
    ASSERT_TRUE(openUntilRowShows("myVouchersController", "【秒杀】咖啡兑换券"));
    // The reply holds the bare name; the screen puts 【秒杀】 before it and "消费券号：" before the code.
    // The second title is the longer one and so the harder to fit at 320.
    const std::pair<const char*, const char*> shown[] = {
        {"【秒杀】咖啡兑换券", "消费券号：8812 3301 5521"},
        {"【秒杀】城市交通卡充值券 50元", "消费券号：8812 3301 5522"}};
    for (const auto& [title, code] : shown) {
        SCOPED_TRACE(title);
        auto row = rowShowing(title);
        ASSERT_TRUE(row);
        auto titleLabel = labelIn(*row, title);
        auto status = labelIn(*row, "可消费");
        auto codeLabel = labelIn(*row, code);
        // The consume_end_time 1799830800000 is in milliseconds and falls on 2027-01-13 at 09:00
        // UTC; the row shows the date alone.
        auto endDate = labelIn(*row, "2027-01-13");
        for (const auto& label : {titleLabel, status, codeLabel, endDate})
            EXPECT_TRUE(fits(label));
        // The title has to end left of the status and above the code, and the code left of the end
        // date.
        EXPECT_LE(onScreen(titleLabel).maxX(), onScreen(status).minX());
        EXPECT_LE(onScreen(titleLabel).maxY(), onScreen(codeLabel).minY());
        EXPECT_LE(onScreen(codeLabel).maxX(), onScreen(endDate).minX());
        // Inside the voucher's card.
        auto card = idIn(*row, "voucherCard");
        ASSERT_TRUE(card);
        EXPECT_LE(onScreen(codeLabel).maxY(), onScreen(card).maxY());
    }
}

TEST_P(TextFitTest, TheDefaultMarkStaysInsideTheAddressCard) {
    // No reply is scripted here, so the default address has to come with the fixture.
    auto row = openUntilRowShows("receiverListController", "默认地址");
    ASSERT_TRUE(row);
    auto mark = idIn(*row, "defaultMark");
    auto card = idIn(*row, "addressCard");
    // Both views are asserted because onScreen turns a missing one into an empty rect, and the
    // comparison below could then pass without checking anything.
    ASSERT_TRUE(mark);
    ASSERT_TRUE(card);
    EXPECT_LE(onScreen(mark).maxY(), onScreen(card).maxY());
}

// Separate from TextFitTest because the order screen is opened through its own rig, which brings
// its own app; it runs at one width only.
class OrderAmountFitTest : public testing::Test {
protected:
    void SetUp() override {
        useScreenOfWidth(320);
        rig.app.start();
    }
    OrderDetailRig rig;
};

TEST_F(OrderAmountFitTest, TheOrderAmountsTitleShowsWholeOnTheNarrowestScreen) {
    rig.open(OrderDetailRig::record({{"total_product_price", "128.00"}}));
    auto row = rowShowing("订单金额（含运费）");
    ASSERT_TRUE(row) << platform::Inspector::screenText();
    EXPECT_TRUE(fits(labelIn(*row, "订单金额（含运费）")));
    // Found by identifier rather than by text, so a wrong amount is reported as a mismatch instead
    // of a missing label. The cast also gives null when the view is not a label.
    auto value = std::dynamic_pointer_cast<platform::Label>(idIn(*row, "rowValue"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text(), "128.00");
    EXPECT_TRUE(fits(value));
}

} // namespace
} // namespace veltrox::test
