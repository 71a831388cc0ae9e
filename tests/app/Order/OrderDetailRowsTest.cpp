/*
 * Tests the rows of the detail page apart from the page itself: the delivery row's notice and
 * logo, and how rows pass taps to a delegate. Rows are built from a record or a nib and, where
 * visibility or tapping matters, put into a host controller's view, because the lookups by
 * identifier see only visible views. The rig supplies the running app and the fixed time zone, and
 * its app has to be started before a row is shown.
 */
#include "tests/app/Order/OrderDetailRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Order/DeliveryMsgCell.h"
#include "Order/OrderActionCell.h"
#include "Order/SingleMiddleCell.h"

#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <atomic>

namespace veltrox::test {
namespace {

using nlohmann::json;

class OrderDetailRowsTest : public testing::Test {
protected:
    void SetUp() override { rig.app.start(); }

    static OrderDetail detail(const json& changes) {
        OrderDetail made;
        made.fill(OrderDetailRig::record(changes));
        return made;
    }
    // `row` on a screen, `height` points high, where the user sees it.
    void show(const std::shared_ptr<platform::TableViewCell>& row, double height) {
        // The host is made on first use and kept, so a second row in the same test lies over the
        // first at the same position.
        if (!host) {
            host = platform::ViewController::create();
            rig.app.showInTab(host);
        }
        row->setFrame({0, 80, host->view()->frame().width(), height});
        host->view()->addSubview(row);
        rig.app.window->layoutIfNeeded();
    }
    std::shared_ptr<platform::ViewController> host;

    OrderDetailRig rig;
};

TEST_F(OrderDetailRowsTest, NoticeNamesTheDayThreeDaysBeforeTheDeadline) {
    // The stamp is in milliseconds and falls on 2023-11-15 06:13:20 in Shanghai, which less three
    // days gives the 12th. In UTC it is still the 14th and the result would be the 11th, so the
    // expectation depends on the rig's zone.
    EXPECT_EQ(DeliveryMsgCell::getLastestDate("1700000000000"), "2023-11-12");
    auto row = DeliveryMsgCell::loadXibWithOrderDetail(
        detail({{"order_status", "待收货"}, {"last_receipt_time", "1700000000000"}}));
    show(row, 180);
    EXPECT_TRUE(idIn(*row, "deliveryNotice"));
    const auto& notice = row->msgLbl->attributedText();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text,
              "预设确定收货时间为下单后15天，如果您在 2023-11-12 仍未收到商品，可选择 延长收货时间 "
              "，超过15天系统将自动确认收货，请您及时查询物流信息。");
    ASSERT_EQ(notice->runs.size(), 1u);
    const auto& link = notice->runs[0];
    // The run's range doesn't count bytes, while substr does, and a Chinese character takes three
    // bytes in UTF-8. Both ends are converted before cutting. The spaces around the words belong
    // to the link.
    size_t from = platform::utf8Offset(notice->text, link.range.location);
    size_t to = platform::utf8Offset(notice->text, link.range.end());
    EXPECT_EQ(notice->text.substr(from, to - from), " 延长收货时间 ");
    EXPECT_EQ(link.color, DeliveryMsgCell::linkColor());
}

TEST_F(OrderDetailRowsTest, SignedForRowHasNoNoticeAndNullLogosAreNotLoaded) {
    auto fetches = std::make_shared<std::atomic<int>>(0);
    // The fetcher fails every request, so no network is used and only the number of calls matters.
    // It shares ownership of the counter, which therefore outlives the test body if a call comes
    // late.
    platform::RemoteImageLoader::shared()->setFetcher([fetches](const std::string&) {
        ++*fetches;
        return platform::Result<std::vector<uint8_t>>(platform::Error{"test", 1, "offline"});
    });
    auto signedFor = DeliveryMsgCell::loadXibWithOrderDetail(
        detail({{"order_status", "已签收"}, {"delivery_corp_name", nullptr}, {"delivery_sn", nullptr}}));
    show(signedFor, 180);
    EXPECT_FALSE(idIn(*signedFor, "deliveryNotice"));
    EXPECT_EQ(signedFor->nameLbl->text(), "");
    EXPECT_EQ(signedFor->codeLbl->text(), "");
    auto withLogo = DeliveryMsgCell::loadXibWithOrderDetail(
        detail({{"order_status", "已签收"}, {"delivery_corp_logo", "http://127.0.0.1:9/sf.png"}}));
    ASSERT_TRUE(rig.app.waitFor([&] { return fetches->load() == 1; }));
    // Lets pending work finish, so a late second fetch would still be counted.
    rig.app.env.runUntilIdle();
    EXPECT_EQ(fetches->load(), 1); // only the row with a logo asked for one
}

// Leaves the left tap and the link cell's callback to the base interfaces, so it stands for a
// delegate that handles just part of what rows report.
struct RightOnly : OrderActionDelegate, SingleMiddleCellDelegate, DeliveryMsgCellDelegate {
    int right = 0, extend = 0;
    void tapRight(platform::Button&) override { ++right; }
    void extendTime() override { ++extend; }
};

TEST_F(OrderDetailRowsTest, RowsHandTapsOnlyToTheDelegateTheyHave) {
    auto listener = std::make_shared<RightOnly>();
    auto actions = OrderActionCell::loadFromNib();
    actions->delegate = listener;
    // The row on a screen, its buttons tapped as a user taps them.
    show(actions, 76);
    // The left tap has to land, yet the listener's count must come from the right button alone.
    ASSERT_TRUE(platform::Inspector::tap(idIn(*actions, "leftBtn")));
    ASSERT_TRUE(platform::Inspector::tap(idIn(*actions, "rightBtn")));
    EXPECT_EQ(listener->right, 1);

    auto link = SingleMiddleCell::loadFromNib();
    link->tapCell(); // no delegate: nothing happens
    auto delivery = DeliveryMsgCell::loadXibWithOrderDetail(detail({{"order_status", "待收货"}}));
    delivery->delegate = listener;
    delivery->extendTime();
    EXPECT_EQ(listener->extend, 1);
    // Once the listener is gone there is no count to read, so the check is that the call returns
    // normally.
    listener.reset();
    delivery->extendTime(); // the delegate has gone
}

} // namespace
} // namespace veltrox::test
