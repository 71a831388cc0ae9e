/*
 * Checks the list of the user's lottery entries: its paging, the texts and colours of its rows,
 * its empty and failed loads, and the way from a row to the draw result. Pages come from the
 * peer's own entries unless a test scripts a reply, which it must do before the push or pull that
 * asks for it. Each load is then awaited by the number of requests sent so far, so that number
 * rises by one with every load in a test.
 */
#include "tests/app/Shop/Lottery/LotteryFixture.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Views/ScreenKit.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/Lottery/MyLotteryController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <set>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kEntries = "IF00171007";
constexpr const char* kEmpty = "myLotteryListEmpty"; // the empty list's view

class MyLotteryTest : public testing::Test {
protected:
    LotteryRig lottery;
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    void show() {
        screen = lottery.open<MyLotteryController>("myLotteryController");
        ASSERT_TRUE(screen);
        awaitReply(1);
    }
    // The list as shown.
    static std::shared_ptr<platform::TableView> list() { return listById("myLotteryList"); }
    // `n` is the total since the app started, not the number of new requests. The list's header
    // and footer must also have stopped, so the rows are settled when this returns.
    void awaitReply(size_t n) {
        ASSERT_TRUE(list());
        ASSERT_TRUE(lottery.waitForPage(kEntries, n, *list()));
    }
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and not the helper.
    void pullDown() { ASSERT_TRUE(test::pullDown(list())); }
    void loadMore() { ASSERT_TRUE(pullUp(list())); }
    // The lottery numbers the rows show, row by row.
    std::vector<std::string> numbers() const { return rowTexts(*list(), 0, "抽奖号："); }
    // The texts the row `row` shows.
    std::set<std::string> rowShows(int row) const {
        auto shown = list()->cellForRowAtIndexPath({0, row});
        return shown ? textsIn(*shown) : std::set<std::string>{"(row not shown)"};
    }
    // The other fields follow from `pkId`, so a row can be traced to its entry: "5" gives number
    // 1005 and order SN5.
    static json entry(const std::string& pkId, const std::string& state) {
        return {{"pk_id", pkId},           {"goods_name", "扫地机器人"}, {"luck_draw_number", "100" + pkId},
                {"order_sn", "SN" + pkId}, {"luck_draw_state", state},   {"join_people", "88"}};
    }
    void scriptPage(const json& rows, const json& haveNext) {
        json body = {{"list", rows}};
        // A null `haveNext` leaves the key out of the reply, which differs from sending it as "0".
        if (!haveNext.is_null()) body["haveNext"] = haveNext;
        app.peer.script(kEntries, peer::Script::body(body));
    }

    std::shared_ptr<MyLotteryController> screen;
};

TEST_F(MyLotteryTest, PagesFollowTheLastEntryWhileHaveNextIsNotZero) {
    // The peer's entries: three a page, four in all.
    show();
    EXPECT_EQ(screen->title(), "我的抽奖");
    EXPECT_EQ(app.peer.requests(kEntries).back().body, (json{{"start", ""}}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"抽奖号：200417", "抽奖号：100086", "抽奖号：300552"}));
    loadMore();
    awaitReply(2);
    // The second request starts after the last entry shown, where the first sent an empty start.
    EXPECT_EQ(app.peer.requests(kEntries).back().body, (json{{"start", "L1003"}}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"抽奖号：200417", "抽奖号：100086", "抽奖号：300552",
                                                   "抽奖号：500128"}));

    // "0", absent, or more promised with no last entry to ask after: the end.
    json unnamed = entry("1", "1");
    unnamed.erase("pk_id");
    // In the first two the reply itself promises nothing more. In the last two "haveNext" is "1",
    // but there is no pk_id to send as the next start.
    const std::pair<json, json> ends[] = {{json::array({entry("1", "1")}), "0"},
                                          {json::array({entry("1", "1")}), json()},
                                          {json::array(), "1"},
                                          {json::array({unnamed}), "1"}};
    for (const auto& [rows, haveNext] : ends) {
        SCOPED_TRACE(rows.dump() + " " + haveNext.dump());
        scriptPage(rows, haveNext);
        // Counted before the pull: the peer records a request once it has answered it, which may be
        // before beginRefreshing() returns.
        const size_t sent = app.peer.requests(kEntries).size() + 1;
        pullDown();
        awaitReply(sent);
        loadMore();
        EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
        // Lets a request sent by mistake reach the peer before the count is read.
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_EQ(app.peer.requests(kEntries).size(), sent);
    }
}

TEST_F(MyLotteryTest, RowsShowTheNumberAndTheStateOfTheEntry) {
    scriptPage(json::array({entry("1", "1"), entry("2", "2"), entry("3", "3")}), "0");
    show();
    struct Expected {
        const char* text;
        platform::Color color;
    };
    // In the order of the scripted rows, whose states are "1", "2" and "3", so the row number
    // picks the expectation.
    const Expected states[] = {{"未开奖", ScreenKit::orange()},
                               {"已中奖", platform::Color::rgb(57, 180, 74)},
                               {"未中奖", platform::Color::rgb(110, 110, 110)}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto shown = list()->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(shown);
        auto state = labelIn(*shown, states[row].text);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->textColor(), states[row].color);
    }
    // The number in place of the price, no market price and no price unit.
    EXPECT_EQ(rowShows(0),
              (std::set<std::string>{"【抽奖】扫地机器人", "抽奖号：1001", "已有88人参与", "未开奖"}));

    // A state the app does not know clears the label the row had before.
    json unknown = entry("1", "7");
    // A count that is not a number is shown as 0.
    unknown["join_people"] = "很多";
    scriptPage(json::array({unknown}), "0");
    pullDown();
    awaitReply(2);
    // The full set is compared, so a state text left over from the earlier row would show up here
    // as an extra entry.
    EXPECT_EQ(rowShows(0), (std::set<std::string>{"【抽奖】扫地机器人", "抽奖号：1001", "已有0人参与"}));
}

TEST_F(MyLotteryTest, AnEmptyListSaysSoAndATapOpensTheDrawResult) {
    scriptPage(json::array(), "0");
    show();
    auto empty = platform::Inspector::findId(kEmpty);
    ASSERT_TRUE(empty);
    EXPECT_EQ(textsIn(*empty), (std::set<std::string>{"暂无抽奖"}));

    scriptPage(json::array({entry("5", "2")}), "0");
    // The same screen goes from empty to one row, so the empty view has to be taken away again,
    // not just left out at the start.
    pullDown();
    awaitReply(2);
    EXPECT_FALSE(platform::Inspector::findId(kEmpty));
    ASSERT_TRUE(pressRow(*list(), {0, 0}));
    app.advanceHalfSecond();
    auto result = std::dynamic_pointer_cast<LotteryResultController>(app.nav->topViewController());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->order_sn, "SN5");
    // The result page asks on its own once it is shown, with the order number taken from the
    // pressed row.
    ASSERT_TRUE(app.waitForRequests("IF00171008", 1));
    EXPECT_EQ(app.peer.requests("IF00171008").back().body, (json{{"order_sn", "SN5"}}));

    // Back from the result the list stays as it was.
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    // The first load and the pull make two; coming back must not add a third.
    EXPECT_EQ(app.peer.requests(kEntries).size(), 2u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"抽奖号：1005"}));
}

TEST_F(MyLotteryTest, AFailureKeepsTheRowsShown) {
    // Nothing is scripted yet, so the first load brings the peer's own three entries.
    show();
    app.peer.script(kEntries, peer::Script::rejection("17007", "请先登录商城"));
    pullDown();
    // A rejected request counts as answered too, and the header must stop as it does after a
    // success.
    awaitReply(2);
    EXPECT_TRUE(app.shows("请先登录商城"));
    EXPECT_EQ(list()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"抽奖号：200417", "抽奖号：100086", "抽奖号：300552"}));
}

} // namespace
} // namespace veltrox::test
