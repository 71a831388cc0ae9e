// The voucher list: its two segments, each loaded and paged on its own, the rows, and the goods page.
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/NoDataView.h"
#include "Order/Voucher/MyVoucherCell.h"
#include "Order/Voucher/MyVouchersController.h"
#include "Shop/GoodsDetailController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"

#include <chrono>
#include <cstdlib>

namespace veltrox::test {
namespace {

using nlohmann::json;

json voucher(const std::string& id, const std::string& kind = "1") {
    return {{"ticket_id", id},       {"goods_id", "g" + id},     {"goods_name", "咖啡兑换券"},
            {"goods_img_url", ""},   {"promotion_number", kind}, {"consume_end_time", "1799830800000"},
            {"ticket_code", "8812"}, {"ptId", "p" + id}};
}

class VouchersTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Replies come over loopback: on a loaded machine they are given up to 30 s.
    void scriptPage(json list, const std::string& haveNext = "0") {
        app.peer.script("IF00171006",
                        peer::Script::body({{"haveNext", haveNext}, {"list", std::move(list)}}));
    }
    void open() {
        screen =
            platform::Storyboard::named("Main")->instantiate<MyVouchersController>("myVouchersController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
        ASSERT_TRUE(app.waitFor([&] { return screen->pages().hasLoaded(0); }));
    }
    std::shared_ptr<platform::TableView> table(int i) const { return screen->pages().table(i); }
    bool idle(int i) const {
        return !table(i)->refreshHeader()->isRefreshing() && !table(i)->refreshFooter()->isRefreshing();
    }
    std::vector<std::string> ids(int segment) {
        std::vector<std::string> out;
        for (const auto& t : screen->pages().rows(segment))
            out.push_back(t.ticket_id);
        return out;
    }
    std::shared_ptr<MyVoucherCell> cell(int segment, int row) const {
        return std::dynamic_pointer_cast<MyVoucherCell>(
            screen->tableView_cellForRowAtIndexPath(*table(segment), {0, row}));
    }
    json lastBody() const { return app.peer.requests("IF00171006").back().body; }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<MyVouchersController> screen;
};

TEST_F(VouchersTest, EachSegmentLoadsWhenFirstShownAndKeepsItsOwnRows) {
    scriptPage(json::array({voucher("A1", "2")}));
    open();
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "0"}, {"start", ""}}));
    auto row = cell(0, 0);
    EXPECT_EQ(row->titleLbl->text(), "【抢购】咖啡兑换券");
    EXPECT_EQ(row->codeLbl->text(), "消费券号：8812");
    EXPECT_EQ(row->statusLbl->text(), "可消费");
    EXPECT_EQ(row->statusLbl->textColor(), (platform::Color{1, 0.5, 0, 1}));
    EXPECT_EQ(row->outDateLbl->text(), "2027-01-13");

    // A tap on the second segment slides to it and loads it once.
    scriptPage(json::array({voucher("B1"), voucher("B2")}));
    screen->segCtrl->setSelectedSegmentIndex(1);
    screen->tapSegment();
    app.env.advance(0.4);
    ASSERT_TRUE(app.waitFor([&] { return screen->pages().hasLoaded(1); }));
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "1"}, {"start", ""}}));
    EXPECT_EQ(screen->pages().view()->contentOffset().x, screen->pages().view()->frame().width());
    EXPECT_EQ(ids(1), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(cell(1, 0)->statusLbl->text(), "已消费");
    EXPECT_EQ(cell(1, 0)->statusLbl->textColor(), platform::Color::rgb(110, 110, 110));

    // Swiping back to a loaded segment asks nothing.
    platform::Inspector::drag(screen->pages().view(), {0, 0});
    app.env.advance(1.0);
    app.settle();
    EXPECT_EQ(screen->pages().current(), 0);
    EXPECT_EQ(screen->segCtrl->selectedSegmentIndex(), 0);
    EXPECT_EQ(app.requestCount("IF00171006"), 2u);
}

TEST_F(VouchersTest, PagesFollowTheLastVoucherAndStopWhenNoneAreLeft) {
    scriptPage(json::array({voucher("A1"), voucher("A2")}), "1");
    open();
    EXPECT_TRUE(screen->pages().emptyView(0)->isHidden());

    scriptPage(json::array(), "0");
    table(0)->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(app.waitForRequests("IF00171006", 2));
    ASSERT_TRUE(app.waitFor([&] { return idle(0); }));
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "0"}, {"start", "A2"}}));
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(screen->pages().emptyView(0)->isHidden()); // the earlier rows stay

    table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_TRUE(idle(0));
    EXPECT_EQ(app.requestCount("IF00171006"), 2u);
}

TEST_F(VouchersTest, AnEmptySegmentShowsItsEmptyViewAndCannotPageOnward) {
    scriptPage(json::array(), "1");
    open();
    auto empty = screen->pages().emptyView(0);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->tipsLbl.lock()->text(), "暂无相关消费券");
    // "More" without a voucher to start after ends the list.
    table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_EQ(app.requestCount("IF00171006"), 1u);
}

TEST_F(VouchersTest, AReplyFillsTheSegmentThatAskedAndAFailureLoadsAgainLater) {
    app.peer.script("IF00171006", peer::Script::rejection("09999", "服务器繁忙"));
    screen = platform::Storyboard::named("Main")->instantiate<MyVouchersController>("myVouchersController");
    app.showPushed(screen);
    ASSERT_TRUE(app.waitFor([&] { return app.shows("服务器繁忙") && idle(0); }));
    EXPECT_FALSE(screen->pages().hasLoaded(0));

    // Segment 0 asks again; its reply is late and lands after segment 1 is shown.
    auto late = peer::Script::body({{"haveNext", "0"}, {"list", json::array({voucher("A1")})}});
    late.delay = std::chrono::milliseconds(200);
    app.peer.script("IF00171006", late);
    table(0)->refreshHeader()->beginRefreshing();
    // The client sends requests in parallel: segment 1 asks only once segment 0's request has
    // reached the peer, so each takes the reply scripted for it. Segment 0's reply is still on its
    // way when segment 1 is shown.
    ASSERT_TRUE(app.waitFor([&] { return app.requestCount("IF00171006") == 2; }));
    scriptPage(json::array({voucher("B1")}));
    screen->segCtrl->setSelectedSegmentIndex(1);
    screen->tapSegment();
    app.env.advance(0.4);
    ASSERT_TRUE(app.waitFor([&] { return idle(0) && idle(1) && app.requestCount("IF00171006") == 3; }));
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(ids(1), (std::vector<std::string>{"B1"}));
}

TEST_F(VouchersTest, ATapOpensTheGoodsPageAsAVoucher) {
    scriptPage(json::array({voucher("A1")}));
    open();
    ASSERT_TRUE(pressRow(*table(0), {0, 0}));
    app.settle();
    auto goods = std::dynamic_pointer_cast<GoodsDetailController>(app.nav->topViewController());
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->goods_id, "gA1");
    EXPECT_EQ(goods->ptId, "pA1");
    EXPECT_EQ(goods->flag, "2");
}

TEST(VoucherDates, TheDayIsTheDevicesAndTheMillisecondsAreCutOff) {
    const char* before = std::getenv("TZ");
    std::string saved = before ? before : "";
    for (const auto& [zone, day] :
         {std::pair{"UTC", "1970-01-01"}, std::pair{"Asia/Shanghai", "1970-01-02"}}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        EXPECT_EQ(MyVouchersController::getDateWithStartTime(86'399'999), day) << zone;
    }
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace veltrox::test
