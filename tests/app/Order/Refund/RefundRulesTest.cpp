#include "Model/RefundDetail.h"
#include "Order/Refund/RefundAmount.h"
#include "Order/Refund/RefundMsgController.h"
#include "Order/Refund/RefundPhotos.h"
#include "Order/Refund/RefundState.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/TextRange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace veltrox::test {
namespace {

using platform::TextRange;

struct Keystroke {
    std::string field;
    std::string typed;
    std::optional<std::string> refusal;
};

TEST(RefundAmountRule, KeystrokesAreJudgedOnTheTextTheyWouldLeave) {
    const float max = 59.00f;
    const Keystroke cases[] = {
        {"", "5", std::nullopt},
        {"5", "9", std::nullopt},
        {"59", ".", std::nullopt},
        {"59.", "0", std::nullopt},
        {"59.0", "1", "退款金额不能大于59.00元"},
        {"59", "0", "退款金额不能大于59.00元"},
        {"", ".", "第一个数字不能为小数点"},
        {"1.5", ".", "已经输入过小数点了"},
        {"1.5", "5", std::nullopt},
        {"1.55", "5", "最多输入两位小数"},
        {"", "a", "输入的格式不正确"},
        {"", "1abc", "输入的格式不正确"}, // a paste whose first character is a digit
        {"1", "1.234", "最多输入两位小数"},
    };
    for (const auto& c : cases) {
        TextRange atEnd{platform::utf16Length(c.field), 0};
        EXPECT_EQ(RefundAmount::refusalOfChange(c.field, atEnd, c.typed, max), c.refusal)
            << "\"" << c.typed << "\" after \"" << c.field << "\"";
    }
    // A digit before the point of 1.55 is judged like any other: 11.55 is within the maximum.
    EXPECT_EQ(RefundAmount::refusalOfChange("1.55", {0, 0}, "1", max), std::nullopt);
    // Deleting is always allowed, even where it leaves what could not be typed.
    EXPECT_EQ(RefundAmount::refusalOfChange("1.5", {0, 1}, "", max), std::nullopt);
}

TEST(RefundAmountRule, SubmitDropsATrailingPointAndChecksTheWholeAmount) {
    struct Case {
        std::string text;
        std::string amount;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"", "", "请输入退款金额"},         {"12.", "12", std::nullopt},
        {"0", "0", "请输入退款金额"},       {"0.0", "0.0", "请输入退款金额"},
        {"0.00", "0.00", "请输入退款金额"}, {"59.01", "59.01", "退款金额不能大于59.00元"},
        {".5", ".5", "输入的格式不正确"},   {"12.345", "12.345", "输入的格式不正确"},
        {"59.00", "59.00", std::nullopt},
    };
    for (const auto& c : cases) {
        auto checked = RefundAmount::forSubmit(c.text, "59.00");
        EXPECT_EQ(checked.amount, c.amount) << c.text;
        EXPECT_EQ(checked.refusal, c.refusal) << c.text;
    }
}

std::shared_ptr<platform::Image> photo() {
    platform::Canvas canvas({2, 2}, 1.0, platform::Opacity::Opaque);
    return canvas.makeImage();
}

TEST(RefundPhotoSlots, RemovingAPhotoMovesTheLaterOnesUp) {
    struct Case {
        int held;
        int tapped;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {1, 1, {}}, {2, 1, {"b"}}, {3, 1, {"b", "c"}}, {2, 2, {"a"}}, {3, 2, {"a", "c"}}, {3, 3, {"a", "b"}},
    };
    const std::string names[] = {"a", "b", "c"};
    for (const auto& c : cases) {
        RefundPhotos photos;
        for (int i = 0; i < c.held; ++i)
            ASSERT_TRUE(photos.add({photo(), names[i]}));
        photos.remove(c.tapped);
        std::vector<std::string> left;
        for (int slot = 1; slot <= RefundPhotos::kSlots; ++slot)
            if (const auto* p = photos.at(slot)) left.push_back(p->reference);
        EXPECT_EQ(left, c.left) << c.held << " held, slot " << c.tapped << " tapped";
        EXPECT_EQ(photos.imgIndex(), c.held);
    }
}

TEST(RefundPhotoSlots, OnlyALibraryPhotoCanBeAlreadyThere) {
    RefundPhotos photos;
    EXPECT_TRUE(photos.add({photo(), "assets-library://1"}));
    EXPECT_FALSE(photos.add({photo(), "assets-library://1"}));
    EXPECT_TRUE(photos.add({photo(), ""})); // two camera photos
    EXPECT_TRUE(photos.add({photo(), ""}));
    EXPECT_EQ(photos.imgIndex(), 4);
    EXPECT_FALSE(photos.add({photo(), "assets-library://2"})); // full
}

RefundDetail record(const std::string& isApplyOk, const std::string& isRefund, nlohmann::json history) {
    RefundDetail r;
    r.isApplyOk = isApplyOk;
    r.isRefund = isRefund;
    r.refund_state = std::move(history);
    return r;
}

TEST(RefundOffer, TheStateDecidesWhatThePageOffers) {
    using json = nlohmann::json;
    json confirmed = json::array({{{"state_name", "卖家确认退款申请"}}, {{"state_name", "提交申请"}}});
    json newer = json::array({{{"state_name", "买家已发货"}}, {{"state_name", "卖家确认退款申请"}}});
    struct Case {
        RefundDetail record;
        int32_t status;
    };
    const Case cases[] = {
        {record("1", "2", confirmed), RefundMsgController::kWaybill},
        {record("1", "2", newer), RefundMsgController::kNothing},
        {record("1", "1", confirmed), RefundMsgController::kNothing}, // an accepted refund only
        {record("1", "2", json::array()), RefundMsgController::kNothing},
        {record("1", "2", json()), RefundMsgController::kNothing},
        {record("2", "1", json::array()), RefundMsgController::kRefused},
        {record("2", "2", confirmed), RefundMsgController::kRefused},
        {record("0", "2", confirmed), RefundMsgController::kNothing},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RefundMsgController::refundStatusOf(cases[i].record), cases[i].status) << "case " << i;
}

TEST(RefundOffer, RefusalTimeIsShownInTheDeviceZoneWithoutTheFraction) {
    std::optional<std::string> zone;
    if (const char* tz = std::getenv("TZ")) zone = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(RefundMsgController::getDateWithTime(1700000000999), "2023-11-14 22:13:20");
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    EXPECT_EQ(RefundMsgController::getDateWithTime(1700000000999), "2023-11-15 06:13:20");
    if (zone)
        ::setenv("TZ", zone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(RefundOffer, ReturnAddressNeedsADeliveryCentreWithAnAddress) {
    using json = nlohmann::json;
    json centre = {{"address", "酒仙桥路10号"}, {"consignor", "王芳"}, {"moble", "010-64321234"}};
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", centre}}),
              "退货地址：酒仙桥路10号    王芳收    010-64321234");
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", nullptr}}), "");
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", {{"address", ""}}}}), "");
    EXPECT_EQ(RefundState::returnAddress(json::object()), "");
}

} // namespace
} // namespace veltrox::test
