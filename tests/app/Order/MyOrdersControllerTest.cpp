/*
 * Drives the order-list screen with taps, swipes and pulls against a scripted peer, then checks
 * the requests sent and the rows shown. A test scripts an answer, makes the gesture that asks for
 * it, and waits with awaitTab() before it reads any rows. Request counts run across all tabs, so
 * the count given to awaitTab() is the total since the app started and not the tab's own.
 * IF00171005 is the list request, IF00171012 loads an order's detail and IF00171003 changes an
 * order.
 */
#include "tests/app/Order/OrderDetailRig.h"
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/ScreenKit.h"
#include "Order/MyOrdersController.h"
#include "Order/OrderDetailController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

// gtest builds a new fixture for each test, so a test begins with its own app and counts requests
// from zero.
class MyOrdersTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Builds one order as the server sends it, with quantity and amount as strings. The goods name
    // is "商品" followed by the order number, which lets shown() recover the number from a drawn
    // title.
    static json order(const std::string& sn, const std::string& status = "待发货",
                      const std::string& kind = "1") {
        return {{"order_sn", sn},           {"goods_name", "商品" + sn},    {"goods_img_url", ""},
                {"promotion_number", kind}, {"specification", "颜色:银色"}, {"quantity", "3"},
                {"order_status", status},   {"total_account", "39.9"}};
    }
    // Scripts the reply to a list request. With `haveNext` set to "1" the footer may ask for
    // another page; with the default "0" the list ends here.
    void answer(const json& rows, const std::string& haveNext = "0") {
        app.peer.script("IF00171005", peer::Script::body({{"haveNext", haveNext}, {"list", rows}}));
    }
    // Pushes the screen and waits for the first tab's first page.
    void open() {
        screen = platform::Storyboard::named("Main")->instantiate<MyOrdersController>("myOrdersController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
        app.advanceHalfSecond(); // the tab selection's animation, which starts the first load
        // The first load starts as soon as the screen shows, so a test scripts its first answer
        // before it calls open().
        awaitTab(0, 1);
    }
    // Tab `index`'s list as shown; nullptr while another tab shows.
    static std::shared_ptr<platform::TableView> table(int64_t index) { return lists.table(index); }
    static std::shared_ptr<platform::ScrollView> pages() { return lists.pages(); }
    static bool showsEmpty(int64_t index) { return lists.showsEmpty(index); }
    // The cast gives null when the tap target is not a button, so the result also serves as a
    // check that the title can be tapped.
    static std::shared_ptr<platform::Button> tab(const std::string& title) {
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::tapTarget(title));
    }
    // The left edge of the line that marks the selected tab. With six tabs it moves by a sixth of
    // the screen's width per tab.
    static double lineX() { return platform::Inspector::findId("ordersTabLine")->frame().origin.x; }
    // A tap on a tab's title, and its animations.
    void tapTab(const std::string& title) {
        ASSERT_TRUE(platform::Inspector::tapText(title));
        app.env.advance(0.3);
        app.advanceHalfSecond();
    }
    // Waits for the `count`-th order-list request and until tab `index`'s list (shown, or `held`
    // when the tab was shown as it asked) has stopped loading.
    void awaitTab(int64_t index, size_t count, std::shared_ptr<platform::TableView> held = nullptr) {
        // The request is awaited before the list's state is looked at. Without this a list that
        // has not begun to load would pass for one that has finished.
        ASSERT_TRUE(app.env.runUntil([&] { return app.requestCount("IF00171005") >= count; }));
        // table() returns null once another tab shows, so a test that leaves the tab before its
        // reply arrives has to pass the list it kept.
        auto list = held ? held : table(index);
        ASSERT_TRUE(list);
        ASSERT_TRUE(app.env.runUntil([&] {
            return !list->refreshHeader()->isRefreshing() && !list->refreshFooter()->isRefreshing();
        }));
    }
    // The order numbers of tab `index`'s rows, read from their titles ("商品" and the number).
    std::vector<std::string> shown(int64_t index) {
        // A hidden tab or a row out of sight adds a readable marker instead of an order number, so
        // the comparison in the test fails and shows what was missing.
        std::vector<std::string> sns;
        auto list = table(index);
        if (!list) return {"(tab not shown)"};
        app.window->layoutIfNeeded();
        for (int row = 0; row < list->numberOfRowsInSection(0); ++row) {
            auto cell = list->cellForRowAtIndexPath({0, row});
            if (!cell) {
                sns.push_back("(row not shown)");
                continue;
            }
            // The title may carry a prefix for its kind, so the marker is searched for and not
            // expected at the start. In "【秒杀】商品A" it is found at byte 12 and takes 6 bytes, so the
            // number is read from byte 18 and gives "A". Both find() and size() count bytes.
            for (const auto& text : textsIn(*cell))
                if (auto at = text.find("商品"); at != std::string::npos)
                    sns.push_back(text.substr(at + std::string("商品").size()));
        }
        return sns;
    }
    // Takes the last recorded request, so at least one list request must have been made before
    // this is called.
    json lastAsk() { return app.peer.requests("IF00171005").back().body; }

    // Static because the static helpers above use it.
    static inline const SegmentedLists lists{"orders"};
    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<MyOrdersController> screen;
};

// An empty reply counts as a finished first load, so it must not be asked for again, unlike the
// failed load tested further down.
TEST_F(MyOrdersTest, FirstAppearanceLoadsTheFirstTabAndAnEmptyTabStaysLoaded) {
    answer(json::array());
    open();
    // `start` is empty for a first page; a following page sends the last order's number there.
    EXPECT_EQ(lastAsk(), (json{{"order_type", "0"}, {"start", ""}}));
    EXPECT_EQ(lineX(), 0);
    for (const char* title : {"全部", "待付款", "待发货", "待收货", "未消费", "退款"})
        EXPECT_TRUE(tab(title)) << title;
    EXPECT_EQ(tab("全部")->currentTitleColor(), ScreenKit::green());
    EXPECT_TRUE(showsEmpty(0));

    // Coming back, or showing the tab again, does not reload it.
    app.push(platform::ViewController::create());
    app.pop();
    // Time passes before the count is checked, so a reload set off by coming back would be seen.
    app.advanceHalfSecond();
    EXPECT_EQ(app.requestCount("IF00171005"), 1u);

    // Another tab shows no empty view while its first load is on its way.
    app.peer.hold("IF00171005");
    tapTab("待付款");
    // The held answer shows that the request has reached the peer, so the checks below see the tab
    // between its request and its reply.
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    EXPECT_TRUE(table(1));
    EXPECT_FALSE(showsEmpty(1));
}

TEST_F(MyOrdersTest, AnEmptyTabShowsItsPictureAndTextInTheMiddleOfTheScreen) {
    answer(json::array());
    open();
    answer(json::array());
    tapTab("待收货");
    // Tab 3 is the fourth title, and its load is the second list request, after the one made by
    // open().
    awaitTab(3, 2);
    ASSERT_TRUE(showsEmpty(3));
    app.window->layoutIfNeeded();
    // The empty view's box and what lies around it, the whole width across.
    auto empty = platform::Inspector::findId("ordersEmpty3");
    // The box has to be in the same coordinates as the screenshot it is compared with.
    auto box = empty->convertRect_toView(empty->bounds(), nullptr);
    double width = app.window->bounds().width();
    // The band reaches 40 beyond the box above and below, hence the 80 in its height. A drawing
    // that spills out of the box is then measured whole and fails the edge checks, where a band
    // the size of the box would hide the spill.
    platform::Rect band{0, box.minY() - 40, width, box.height() + 80};
    platform::test::ScreenPixels shot;
    // Something drawn in the empty view and the colour its pixels are found by. The two colours
    // must differ, or the picture and the text would be measured as one.
    struct Ink {
        const char* what;
        platform::Color colour;
    };
    for (auto [what, colour] : {Ink{"picture", platform::Color::rgb(204, 204, 204)},
                                Ink{"暂无数据", platform::Color::rgb(153, 153, 153)}}) {
        SCOPED_TRACE(what);
        auto drawn = shot.extent(band, colour);
        // Ends the test if no pixel has the colour, since the position checks below would then say
        // nothing.
        ASSERT_GT(drawn.width(), 0);
        EXPECT_NEAR(drawn.midX(), width / 2, 2);
        EXPECT_GE(drawn.minY(), box.minY());
        EXPECT_LE(drawn.maxY(), box.maxY());
    }
}

TEST_F(MyOrdersTest, NextPagesAppendAfterTheLastOrderAndAPullReplacesThem) {
    answer(json::array({order("A"), order("B")}), "1");
    open();
    answer(json::array({order("C")}), "0");
    table(0)->refreshFooter()->beginRefreshing();
    awaitTab(0, 2);
    // The first page ended with order B, so the next page is asked for from there.
    EXPECT_EQ(lastAsk(), (json{{"order_type", "0"}, {"start", "B"}}));
    EXPECT_EQ(shown(0), (std::vector<std::string>{"A", "B", "C"}));

    // "haveNext" other than "1": only the toast.
    table(0)->refreshFooter()->beginRefreshing();
    // No new answer is scripted for this attempt: the screen has to end it by itself, with the
    // request count still at 2.
    EXPECT_TRUE(app.shows(MyOrdersController::noMore));
    EXPECT_FALSE(table(0)->refreshFooter()->isRefreshing());
    EXPECT_EQ(app.requestCount("IF00171005"), 2u);

    answer(json::array({order("D")}), "1");
    table(0)->refreshHeader()->beginRefreshing();
    awaitTab(0, 3);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"D"}));
}

// The reply promises another page but holds no orders, so there is no last order number to
// continue from. The footer has to end without a second request.
TEST_F(MyOrdersTest, LoadMoreOnAnEmptyListEndsIt) {
    answer(json::array(), "1");
    open();
    table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows(MyOrdersController::noMore));
    EXPECT_EQ(app.requestCount("IF00171005"), 1u);
}

TEST_F(MyOrdersTest, RepliesFillTheTabThatAskedWhicheverIsSelected) {
    answer(json::array({order("A")}));
    open();
    // Tab 1 asks; before its reply comes the user moves on to tab 2, which is empty and answers
    // first. (Scripts go to the answers in the order they are let go.)
    app.peer.hold("IF00171005");
    tapTab("待付款");
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    // The list is kept now, because table(1) gives null once tab 2 shows.
    auto first = table(1);
    ASSERT_TRUE(first);
    tapTab("待发货");
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    // The first script goes to the answer released first. Tab 2's is released first and gets the
    // empty list; tab 1's follows and gets order P.
    answer(json::array());
    answer(json::array({order("P", "待付款")}));
    ASSERT_TRUE(app.peer.releaseOne("IF00171005", peer::Peer::Pick::Newest));
    // A held request is counted when its answer is let go, not when it was asked. Tab 2's is
    // therefore the second and tab 1's the third, although tab 1 asked first.
    awaitTab(2, 2);
    ASSERT_TRUE(app.peer.releaseOne("IF00171005"));
    awaitTab(1, 3, first);
    EXPECT_EQ(app.peer.requests("IF00171005")[2].body["order_type"], "1"); // tab 1's, answered last
    EXPECT_EQ(tab("待发货")->currentTitleColor(), ScreenKit::green());
    // The late reply must not move the pages back: tab 2 sits two screen widths to the right.
    EXPECT_EQ(pages()->contentOffset().x, 2 * screen->view()->frame().width());
    EXPECT_TRUE(table(2));
    EXPECT_FALSE(table(1));
    EXPECT_TRUE(shown(2).empty());
    EXPECT_TRUE(showsEmpty(2));

    // Back on tab 1: its own reply's rows, and no new load.
    tapTab("待付款");
    EXPECT_EQ(shown(1), (std::vector<std::string>{"P"}));
    EXPECT_FALSE(showsEmpty(1));
    EXPECT_EQ(app.requestCount("IF00171005"), 3u);
}

TEST_F(MyOrdersTest, ASwipeToAnotherTabSelectsItsTitleAndLoadsIt) {
    answer(json::array({order("A")}));
    open();
    double width = screen->view()->frame().width();
    const std::vector<std::string> titles = {"全部", "待付款", "待发货"};
    // Each swipe is released right on the next page, so the pages do not decelerate.
    for (int64_t index : {1, 2}) {
        SCOPED_TRACE(index);
        // Counted before the swipe, so the wait below is for one request more, whichever round
        // this is.
        size_t asked = app.requestCount("IF00171005");
        answer(json::array({order("T" + std::to_string(index), "待付款")}));
        // Page `index` starts at `index` screen widths, so the drag ends exactly where that tab's
        // page begins.
        platform::Inspector::drag(pages(), {double(index) * width, 0});
        app.env.advance(1.0);
        app.advanceHalfSecond();
        awaitTab(index, asked + 1);
        EXPECT_EQ(lastAsk()["order_type"], MyOrdersController::tabKey(index));
        EXPECT_EQ(tab(titles[size_t(index)])->currentTitleColor(), ScreenKit::green());
        EXPECT_EQ(tab("全部")->currentTitleColor(), platform::Color::white(0.6));
        // At a width of 360 the line would stand at 60 for tab 1 and at 120 for tab 2.
        EXPECT_EQ(lineX(), double(index) * width / 6);
        EXPECT_EQ(shown(index), std::vector<std::string>{"T" + std::to_string(index)});
    }
}

// A failed load leaves the tab unloaded, so coming back sends the request again and the count
// reaches 2.
TEST_F(MyOrdersTest, FailedFirstLoadIsRetriedWhenTheTabShowsAgain) {
    app.peer.script("IF00171005", peer::Script::rejection("01003", "服务繁忙"));
    open();
    EXPECT_TRUE(app.shows("服务繁忙"));
    answer(json::array({order("A")}));
    app.push(platform::ViewController::create());
    app.pop();
    app.advanceHalfSecond();
    awaitTab(0, 2);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"A"}));
}

TEST_F(MyOrdersTest, RowsShowKindStatusColourAndOpenTheDetail) {
    answer(
        json::array({order("A", "交易已关闭", "1"), order("B", "退款中", "2"), order("C", "已签收", "3")}));
    open();
    app.window->layoutIfNeeded();
    auto row = [&](int i) { return table(0)->cellForRowAtIndexPath({0, i}); };
    // A row out of sight has no cell, so all three must be on the screen before their texts and
    // colours are read.
    ASSERT_TRUE(row(0) && row(1) && row(2));
    // The whole set is compared, so an extra text fails too. Kind "1" puts "【秒杀】" before the name,
    // and the amount "39.9" is shown with two decimals.
    EXPECT_EQ(textsIn(*row(0)),
              (std::set<std::string>{"【秒杀】商品A", "颜色:银色", "39.90", "×", "3", "交易已关闭"}));
    EXPECT_TRUE(idIn(*row(0), "seckillMark"));
    EXPECT_EQ(colourOf(*row(0), "交易已关闭"), platform::Color::white(0.6));
    EXPECT_TRUE(textsIn(*row(1)).count("【抢购】商品B"));
    EXPECT_FALSE(idIn(*row(1), "seckillMark"));
    EXPECT_EQ(colourOf(*row(1), "退款中"), (platform::Color{1.0, 0.5, 0.0, 1.0}));
    EXPECT_FALSE(idIn(*row(2), "seckillMark"));
    EXPECT_EQ(colourOf(*row(2), "已签收"), ScreenKit::green());

    ASSERT_TRUE(pressRow(*table(0), {0, 1}));
    app.advanceHalfSecond();
    auto detail = std::dynamic_pointer_cast<OrderDetailController>(app.nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->order_sn, "B");
    // The detail page has to know which list opened it, so that it can report a changed order to
    // it.
    EXPECT_EQ(detail->myOrdersController.lock(), screen);
}

// An order changed on its detail page shows its new status in the list on the way back, in every
// tab that holds it; the other rows stay, and no tab loads again: that waits for a pull.
TEST_F(MyOrdersTest, AnOrderChangedOnItsDetailShowsItsNewStatusBackInTheList) {
    // Order B is put into two tabs, 全部 and 待收货, so that the change has to reach both lists.
    answer(json::array({order("A", "待收货"), order("B", "待收货")}));
    open();
    answer(json::array({order("B", "待收货")}));
    tapTab("待收货");
    awaitTab(3, 2);
    tapTab("全部");
    // Counted once both tabs have loaded; the last check compares against it to show that neither
    // loaded again.
    const size_t lists = app.requestCount("IF00171005");

    auto detailOf = [](const std::string& status, const std::string& action) {
        return OrderDetailRig::record({{"order_sn", "B"}, {"order_status", status}, {"status_num", action}});
    };
    // Waits for the given number of detail requests and then until the screen's text has no "hud:"
    // left. The clock is moved half a second per look, so the wait itself lets time pass.
    auto awaitDetail = [&](size_t loads) {
        ASSERT_TRUE(app.waitForRequests("IF00171012", loads));
        ASSERT_TRUE(app.waitFor([&] {
            app.advanceHalfSecond();
            return platform::Inspector::screenText().find("hud:") == std::string::npos;
        }));
    };
    app.peer.script("IF00171012", peer::Script::body({{"orderDetail", detailOf("待收货", "3")}}));
    ASSERT_TRUE(pressRow(*table(0), {0, 1}));
    awaitDetail(1);
    app.peer.script("IF00171003", peer::Script::body(json::object()));
    // The answer to the change and the record for the reload after it are both scripted before the
    // tap, because the page asks for the second without further input.
    app.peer.script("IF00171012", peer::Script::body({{"orderDetail", detailOf("已签收", "4")}}));
    // The action row, last on the page, brought into sight.
    auto page =
        std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("orderDetailTable"));
    ASSERT_TRUE(page);
    page->scrollToRowAtIndexPath({page->numberOfSections() - 1, 0}, platform::TableViewScrollPosition::None,
                                 false);
    app.window->layoutIfNeeded();
    ASSERT_TRUE(platform::Inspector::tapText("确认收货"));
    awaitDetail(2);
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.env.advance(1);
    app.advanceHalfSecond();

    // Finds the status among the row's texts. It knows just the two statuses this test uses and
    // returns a marker for anything else.
    auto statusOf = [&](int64_t tab, int row) {
        app.window->layoutIfNeeded();
        auto cell = table(tab) ? table(tab)->cellForRowAtIndexPath({0, row}) : nullptr;
        if (!cell) return std::string("(row not shown)");
        for (const auto& text : textsIn(*cell))
            if (text == "待收货" || text == "已签收") return text;
        return std::string("(no status)");
    };
    // The order of the rows stays as it was, and only B's status differs from what the list was
    // loaded with.
    EXPECT_EQ(shown(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(statusOf(0, 0), "待收货");
    EXPECT_EQ(statusOf(0, 1), "已签收");
    tapTab("待收货");
    // B stays in the 待收货 tab although it is now signed for: the row is updated in place and the
    // list is not filtered again.
    EXPECT_EQ(shown(3), (std::vector<std::string>{"B"}));
    EXPECT_EQ(statusOf(3, 0), "已签收");
    EXPECT_EQ(app.requestCount("IF00171005"), lists);
}

} // namespace
} // namespace veltrox::test
