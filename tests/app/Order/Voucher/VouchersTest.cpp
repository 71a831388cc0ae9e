// The voucher list: its two segments, each loaded and paged on its own, the rows, and the goods page.
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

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

// A voucher whose code is its id, so a row names it.
json voucher(const std::string& id, const std::string& kind = "1") {
    return {{"ticket_id", id},     {"goods_id", "g" + id},     {"goods_name", "咖啡兑换券"},
            {"goods_img_url", ""}, {"promotion_number", kind}, {"consume_end_time", "1799830800000"},
            {"ticket_code", id},   {"ptId", "p" + id}};
}

class VouchersTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Replies come over loopback: on a loaded machine they are given up to 30 s.
    void scriptPage(json list, const std::string& haveNext = "0") {
        app.peer.script("IF00171006",
                        peer::Script::body({{"haveNext", haveNext}, {"list", std::move(list)}}));
    }
    void push() {
        screen =
            platform::Storyboard::named("Main")->instantiate<MyVouchersController>("myVouchersController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
    }
    // Pushes the screen and waits for the first segment's first page.
    void open() {
        push();
        ASSERT_TRUE(app.waitForRequests("IF00171006", 1));
        ASSERT_TRUE(app.waitFor([&] { return idle(0); }));
    }
    // Segment `i`'s list as shown; nullptr while the other one shows.
    static std::shared_ptr<platform::TableView> table(int i) { return lists.table(i); }
    static std::shared_ptr<platform::ScrollView> pages() { return lists.pages(); }
    static bool showsEmpty(int i) { return lists.showsEmpty(i); }
    static std::shared_ptr<platform::SegmentedControl> segments() {
        return platform::Inspector::find<platform::SegmentedControl>();
    }
    bool idle(int i) const {
        auto shown = table(i);
        return shown && !shown->refreshHeader()->isRefreshing() && !shown->refreshFooter()->isRefreshing();
    }
    // A tap on a segment's title, and the slide to it.
    void tapSegment(const std::string& title) {
        ASSERT_TRUE(platform::Inspector::tapText(title));
        app.env.advance(0.4);
    }
    // A swipe of the pages to segment `i`, released on it.
    void swipeTo(int i) {
        platform::Inspector::drag(pages(), {double(i) * pages()->frame().width(), 0});
        app.env.advance(1.0);
        app.advanceHalfSecond();
    }
    // Row `row` of segment `segment` as shown.
    std::shared_ptr<platform::TableViewCell> cell(int segment, int row) {
        auto shown = table(segment);
        if (!shown) return nullptr;
        app.window->layoutIfNeeded();
        return shown->cellForRowAtIndexPath({0, row});
    }
    // The ids of the segment's rows, read from their codes ("消费券号：" and the id).
    std::vector<std::string> ids(int segment) {
        auto shown = table(segment);
        if (!shown) return {"(segment not shown)"};
        std::vector<std::string> out;
        const std::string prefix = "消费券号：";
        for (int row = 0; row < shown->numberOfRowsInSection(0); ++row) {
            auto row_cell = cell(segment, row);
            if (!row_cell) {
                out.push_back("(row not shown)");
                continue;
            }
            for (const auto& text : textsIn(*row_cell))
                if (text.rfind(prefix, 0) == 0) out.push_back(text.substr(prefix.size()));
        }
        return out;
    }
    json lastBody() const { return app.peer.requests("IF00171006").back().body; }

    static inline const SegmentedLists lists{"vouchers"};
    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<MyVouchersController> screen;
};

TEST_F(VouchersTest, EachSegmentLoadsWhenFirstShownAndKeepsItsOwnRows) {
    scriptPage(json::array({voucher("A1", "2")}));
    open();
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "0"}, {"start", ""}}));
    auto row = cell(0, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(textsIn(*row),
              (std::set<std::string>{"【抢购】咖啡兑换券", "消费券号：A1", "可消费", "2027-01-13"}));
    EXPECT_EQ(colourOf(*row, "可消费"), (platform::Color{1, 0.5, 0, 1}));

    // A tap on the second segment slides to it and loads it once.
    scriptPage(json::array({voucher("B1"), voucher("B2")}));
    tapSegment("已消费");
    ASSERT_TRUE(app.waitForRequests("IF00171006", 2));
    ASSERT_TRUE(app.waitFor([&] { return idle(1); }));
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "1"}, {"start", ""}}));
    EXPECT_EQ(pages()->contentOffset().x, pages()->frame().width());
    EXPECT_EQ(ids(1), (std::vector<std::string>{"B1", "B2"}));
    ASSERT_TRUE(cell(1, 0));
    EXPECT_EQ(colourOf(*cell(1, 0), "已消费"), platform::Color::rgb(110, 110, 110));

    // Swiping back to a loaded segment asks nothing, and it keeps its own rows.
    swipeTo(0);
    EXPECT_TRUE(table(0));
    EXPECT_EQ(segments()->selectedSegmentIndex(), 0);
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(app.requestCount("IF00171006"), 2u);
}

TEST_F(VouchersTest, PagesFollowTheLastVoucherAndStopWhenNoneAreLeft) {
    scriptPage(json::array({voucher("A1"), voucher("A2")}), "1");
    open();
    EXPECT_FALSE(showsEmpty(0));

    scriptPage(json::array(), "0");
    table(0)->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(app.waitForRequests("IF00171006", 2));
    ASSERT_TRUE(app.waitFor([&] { return idle(0); }));
    EXPECT_EQ(lastBody(), (json{{"ticket_status", "0"}, {"start", "A2"}}));
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_FALSE(showsEmpty(0)); // the earlier rows stay

    table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_TRUE(idle(0));
    EXPECT_EQ(app.requestCount("IF00171006"), 2u);
}

TEST_F(VouchersTest, AnEmptySegmentShowsItsEmptyViewAndCannotPageOnward) {
    scriptPage(json::array(), "1");
    open();
    EXPECT_TRUE(showsEmpty(0));
    EXPECT_TRUE(app.shows("暂无相关消费券"));
    // "More" without a voucher to start after ends the list.
    table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_EQ(app.requestCount("IF00171006"), 1u);
}

TEST_F(VouchersTest, AReplyFillsTheSegmentThatAskedAndAFailureLoadsAgainLater) {
    app.peer.script("IF00171006", peer::Script::rejection("09999", "服务器繁忙"));
    push();
    ASSERT_TRUE(app.waitFor([&] { return app.shows("服务器繁忙") && idle(0); }));
    EXPECT_FALSE(showsEmpty(0)); // nothing loaded yet

    // Coming back to the screen, segment 0 asks again; its reply is late and lands after segment 1
    // is shown.
    auto late = peer::Script::body({{"haveNext", "0"}, {"list", json::array({voucher("A1")})}});
    late.delay = std::chrono::milliseconds(200);
    app.peer.script("IF00171006", late);
    auto first = table(0);
    app.push(platform::ViewController::create());
    app.pop();
    // The client sends requests in parallel: segment 1 asks only once segment 0's request has
    // reached the peer, so each takes the reply scripted for it. Segment 0's reply is still on its
    // way when segment 1 is shown.
    ASSERT_TRUE(app.waitFor([&] { return app.requestCount("IF00171006") == 2; }));
    scriptPage(json::array({voucher("B1")}));
    tapSegment("已消费");
    ASSERT_TRUE(app.waitFor([&] {
        return !first->refreshHeader()->isRefreshing() && idle(1) && app.requestCount("IF00171006") == 3;
    }));
    EXPECT_EQ(ids(1), (std::vector<std::string>{"B1"}));
    swipeTo(0);
    EXPECT_EQ(ids(0), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(app.requestCount("IF00171006"), 3u);
}

TEST_F(VouchersTest, ATapOpensTheGoodsPageAsAVoucher) {
    scriptPage(json::array({voucher("A1")}));
    open();
    ASSERT_TRUE(pressRow(*table(0), {0, 0}));
    app.advanceHalfSecond();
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
