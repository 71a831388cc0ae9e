#include "Order/OrderStatus.h"
#include "Order/DeliveryMsgCell.h"

#include "Common/Views/ScreenKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using Tone = OrderStatus::Tone;

constexpr platform::Color kOrange{1.0, 0.5, 0.0, 1.0};

// Every text the shop sends, and texts it does not: the number, how it is written, whether its row
// leads to the refund and whether the delivery row keeps its notice (and so its height).
TEST(OrderStatus, EachTextDecidesNumberColourRefundLinkAndNotice) {
    struct Case {
        std::string text;
        bool waybill;
        int64_t number;
        Tone tone;
        bool opensRefund, signedFor;
    };
    const std::vector<Case> cases = {
        {"交易已关闭", false, 0, Tone::Closed, false, false},
        {"已过期", false, 1, Tone::Closed, false, false},
        {"待付款", false, 2, Tone::Waiting, false, false},
        {"待发货", false, 3, Tone::Waiting, false, false},
        {"待收货", true, 4, Tone::Waiting, false, false},
        {"已签收", false, 5, Tone::Settled, false, true},
        {"已签收", true, 6, Tone::Settled, false, true},
        {"未消费", false, 7, Tone::Waiting, false, false},
        {"已消费", false, 8, Tone::Settled, false, false},
        {"退款中", false, 9, Tone::Waiting, true, false},
        {"拒绝退款", false, 10, Tone::Waiting, true, false},
        {"已退款", false, 11, Tone::Settled, false, false},
        // Texts the shop does not name: a refund's number, a settled order's green.
        {"已完成", false, 9, Tone::Settled, true, false},
        {"", false, 9, Tone::Settled, true, false},
        {"待付款 ", false, 9, Tone::Settled, true, false},
    };
    const platform::Color grey = platform::Color::rgb(110, 110, 110);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.waybill ? " with waybill" : ""));
        auto status = OrderStatus::of(c.text, c.waybill);
        EXPECT_EQ(status.number(), c.number);
        EXPECT_EQ(status.tone(), c.tone);
        EXPECT_EQ(status.color(grey), c.tone == Tone::Closed    ? grey
                                      : c.tone == Tone::Waiting ? kOrange
                                                                : ScreenKit::green());
        EXPECT_EQ(status.opensRefund(), c.opensRefund);
        EXPECT_EQ(status.isSignedFor(), c.signedFor);
        EXPECT_EQ(DeliveryMsgCell::rowHeight(status), c.signedFor ? 108 : 198);
    }
}

// A record's waybill counts only as a non-empty text.
TEST(OrderStatus, RecordSignedForCountsAWaybillOnlyWhenItHasText) {
    auto signedFor = [](const nlohmann::json& waybill) {
        OrderDetail record;
        record.fill({{"order_status", "已签收"}, {"delivery_sn", waybill}});
        return OrderStatus::of(record).number();
    };
    EXPECT_EQ(signedFor("SF1029384756"), OrderStatus::SignedWithWaybill);
    EXPECT_EQ(signedFor(""), OrderStatus::SignedNoWaybill);
    EXPECT_EQ(signedFor(nullptr), OrderStatus::SignedNoWaybill);
}

} // namespace
} // namespace veltrox::test
