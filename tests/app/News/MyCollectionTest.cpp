// The favourites list against the peer's favourites of the fixture account.
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/MyCollectionCell.h"
#include "News/MyCollectionController.h"
#include "WiFi/WebViewController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// The title is "收藏" followed by the id, which shownIds() relies on to read ids back from the
// screen; the favourites differ only in id, subType and what is built from the id.
json entry(const std::string& id, const std::string& subType) {
    return {{"id", id},
            {"mainType", "0"},
            {"subType", subType},
            {"title", "收藏" + id},
            {"url", "http://127.0.0.1:1/pages/news/" + id + ".html"}};
}

// The count travels as a string and is taken from the entries, so an empty list gives "0" beside
// an empty array.
json favourites(std::initializer_list<json> entries) {
    return {{"favorListCount", std::to_string(entries.size())}, {"favorList", json(entries)}};
}

class MyCollectionTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Replies for the first fetch must be scripted before this call. The list is pushed over a
    // plain controller, and a recorded request does not mean its reply was handled, hence the run
    // until idle. A failed ASSERT here leaves only show(), not the test that called it.
    void show() {
        app.showInTab(platform::ViewController::create());
        list = MyCollectionController::create();
        app.push(list);
        ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00021016").size() >= 1; }));
        EXPECT_TRUE(app.env.runUntilIdle());
    }
    // Null when the screen holds no such table, which the test of the empty reply uses to tell
    // that the list is hidden.
    static std::shared_ptr<platform::TableView> table() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("favouriteTable"));
    }
    // The ids of the rows on the screen, top down: each row shows its entry's title, "收藏" + id.
    static std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        // Keeps lines of section 0 that carry a favourite's title: "row 0.0: 收藏C" starts with "row
        // 0." and yields "C". Other text on the screen, buttons included, is skipped.
        std::istringstream screen(platform::Inspector::screenText());
        for (std::string line; std::getline(screen, line);)
            if (auto at = line.find(": 收藏"); line.rfind("row 0.", 0) == 0 && at != std::string::npos)
                ids.push_back(line.substr(at + std::string(": 收藏").size()));
        return ids;
    }
    // A swipe across row `row` and a tap on its delete button.
    static void swipeToDelete(int row) {
        ASSERT_TRUE(platform::Inspector::swipeToDelete(table(), 0, row));
        ASSERT_TRUE(platform::Inspector::tapText("删除"));
    }
    // The ids come back in the order of the candidates, not of the database, so expectations
    // follow the argument list. An id missing from the candidates goes unnoticed, even if it is
    // stored.
    static std::vector<std::string> localIds(std::initializer_list<const char*> candidates) {
        std::vector<std::string> found;
        auto& db = SQLiteUtil::sharedInstance();
        db.openDataBase();
        for (const char* id : candidates)
            if (!db.getFavor(id).empty()) found.push_back(id);
        db.closeDataBase();
        return found;
    }
    // The count covers the whole test: a second deletion waits for 2, not 1. Running until idle
    // afterwards lets the reply change the list before the test looks at it.
    bool waitForDeletions(size_t count) {
        return app.waitFor([&] { return app.peer.requests("IF00021015").size() >= count; }) &&
               app.env.runUntilIdle();
    }

    AppUnderTest app;
    std::shared_ptr<MyCollectionController> list;
};

TEST_F(MyCollectionTest, ShowsTheServersLastEntryFirstAndMirrorsTheIdsLocally) {
    auto& db = SQLiteUtil::sharedInstance();
    // An id the server does not send is stored first, so the check below can tell replacing the
    // local ids from merely adding to them.
    db.openDataBase();
    db.insertFavor("old");
    db.closeDataBase();
    app.peer.script("IF00021016",
                    peer::Script::body(favourites({entry("A", "0"), entry("B", "1"), entry("C", "2")})));
    show();
    EXPECT_EQ(app.peer.requests("IF00021016")[0].body, (json{{"mainType", "0"}}));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(localIds({"A", "B", "C", "old"}), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(app.shows("编辑"));
    EXPECT_TRUE(platform::Inspector::screenText().find("row 0.0: 收藏C\n") != std::string::npos)
        << platform::Inspector::screenText();

    // A failed fetch on the next appearance leaves list and table alone.
    app.peer.script("IF00021016", peer::Script::rejection("09999", "服务器忙"));
    // Covering the list and uncovering it makes it appear again, which sends the second request;
    // show() accounts for the first.
    app.push(platform::ViewController::create());
    app.pop();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00021016").size() >= 2; }));
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(app.shows("服务器忙"));
}

// A favourite's title of two lines shows whole in its 50-point row.
TEST_F(MyCollectionTest, ATitleTakesASecondLineInItsRow) {
    json favourite = entry("81", "0");
    favourite["title"] = "年末地铁运营调整：多条线路延长运营时间至次日凌晨一点，部分车站增开临时出入口";
    app.peer.script("IF00021016", peer::Script::body(favourites({favourite})));
    show();
    // The search is for the whole title, so a label holding only part of the text would not do.
    auto shown = platform::Inspector::findText(favourite["title"]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height(), MyCollectionCell::rowHeight);
    // No mark the inspector reports may concern the title's view; if one does, its own line is
    // printed.
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_FALSE(mark.view == shown) << mark.line();
}

TEST_F(MyCollectionTest, TheLastEntryCanBeScrolledIntoView) {
    json entries = json::array();
    // Ids run from 100 to 129. The list shows the last entry first, so 129 is at the top and 100
    // in row 29.
    for (int i = 0; i < 30; ++i)
        entries.push_back(entry(std::to_string(100 + i), "0"));
    // The body is put together by hand because favourites() takes an initializer list, which a
    // loop cannot fill.
    app.peer.script("IF00021016", peer::Script::body({{"favorListCount", "30"}, {"favorList", entries}}));
    show();
    auto rows = table();
    ASSERT_TRUE(rows);
    // The full content height is asked for, which is beyond the last offset that still fills the
    // page, so the list ends up at its bottom.
    platform::Inspector::drag(rows, {0, rows->contentSize().height});
    app.advanceHalfSecond();
    // The oldest entry shows last; scrolled to the end its row ends inside the page on screen.
    EXPECT_EQ(shownIds().back(), "100");
    auto last = platform::Inspector::findText("收藏100");
    ASSERT_TRUE(last);
    // Converting to a null view gives window coordinates, which makes the title, the page and the
    // window comparable. The rectangle is that of the title's label, not of its cell.
    auto row = last->convertRect_toView(last->bounds(), nullptr);
    auto page = list->view()->convertRect_toView(list->view()->bounds(), nullptr);
    EXPECT_LE(row.maxY(), page.maxY());
    EXPECT_LE(page.maxY(), app.window->bounds().height());
}

TEST_F(MyCollectionTest, AnEmptyReplyHidesTheListAndEmptiesTheLocalTable) {
    auto& db = SQLiteUtil::sharedInstance();
    db.openDataBase();
    db.insertFavor("10231");
    db.closeDataBase();
    app.peer.script("IF00021016", peer::Script::body(favourites({})));
    show();
    EXPECT_TRUE(app.shows("暂无收藏"));
    // An empty reply takes the table off the screen, unlike deleting the last row, after which the
    // table stays with no rows.
    EXPECT_FALSE(table());
    EXPECT_FALSE(app.shows("编辑"));
    EXPECT_TRUE(localIds({"10231"}).empty());
}

TEST_F(MyCollectionTest, DeletionsInFlightRemoveTheirOwnEntries) {
    app.peer.script("IF00021016", peer::Script::body(favourites(
                                      {entry("A", "0"), entry("B", "0"), entry("C", "1"), entry("D", "0")})));
    show(); // D C B A
    // Row 1 is C and row 3 is A, both counted in the full list of four since no deletion is
    // awaited in between. Removing by row number would fail here: once C is gone, three rows are
    // left and row 3 does not exist.
    swipeToDelete(1);
    swipeToDelete(3);
    ASSERT_TRUE(waitForDeletions(2));
    std::set<json> sent; // the two run side by side: either may reach the server first
    for (auto& request : app.peer.requests("IF00021015"))
        sent.insert(request.body);
    // Each request carries the subType of its own entry, "1" for C and "0" for A, so a mix-up of
    // the two would show here as well.
    EXPECT_EQ(sent, (std::set<json>{{{"mainType", "0"}, {"status", "1"}, {"id", "C"}, {"subType", "1"}},
                                    {{"mainType", "0"}, {"status", "1"}, {"id", "A"}, {"subType", "0"}}}));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(localIds({"A", "B", "C", "D"}), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(app.shows("暂无收藏"));
}

TEST_F(MyCollectionTest, DeletingTheLastEntryRemovesTheEditButtonAndAFailureKeepsTheRow) {
    app.peer.script("IF00021016", peer::Script::body(favourites({entry("A", "0")})));
    show();
    // Scripted without always(), the rejection answers the first deletion only; the second one
    // below succeeds. The message expected on screen is the app's own, not the server's text.
    app.peer.script("IF00021015", peer::Script::rejection("09999", "删除失败"));
    swipeToDelete(0);
    ASSERT_TRUE(waitForDeletions(1));
    EXPECT_TRUE(app.shows("删除收藏出错"));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(localIds({"A"}), (std::vector<std::string>{"A"}));

    swipeToDelete(0);
    ASSERT_TRUE(waitForDeletions(2));
    EXPECT_TRUE(shownIds().empty());
    // The table must still be there, because a null one would also give no shown ids.
    ASSERT_TRUE(table());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(app.shows("编辑"));
    EXPECT_TRUE(localIds({"A"}).empty());
}

TEST_F(MyCollectionTest, TheEditButtonTogglesEditing) {
    app.peer.script("IF00021016", peer::Script::body(favourites({entry("A", "0")})));
    show();
    ASSERT_TRUE(platform::Inspector::tapText("编辑"));
    EXPECT_TRUE(table()->isEditing());
    EXPECT_TRUE(app.shows("完成"));
    ASSERT_TRUE(platform::Inspector::tapText("完成"));
    EXPECT_FALSE(table()->isEditing());
    EXPECT_TRUE(app.shows("编辑"));
}

TEST_F(MyCollectionTest, ATapOpensTheEntryBySubType) {
    app.peer.script(
        "IF00021016",
        peer::Script::body(favourites({entry("G", "1"), entry("P", "2"), entry("X", "3")})).always());
    // The reply is scripted with always() because popping the browser makes the list appear and
    // fetch again, and the third tap needs the same three rows.
    show(); // X P G
    // X has subType "3", which opens nothing, so the list itself must remain on top.
    ASSERT_TRUE(pressRow(*table(), {0, 0}));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), list);

    // P has subType "2" and opens as a web page, which must also receive the favourite it was
    // opened from.
    ASSERT_TRUE(pressRow(*table(), {0, 1}));
    app.advanceHalfSecond();
    auto browser = std::dynamic_pointer_cast<WebViewController>(app.nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, "http://127.0.0.1:1/pages/news/P.html");
    ASSERT_TRUE(browser->favorInfo());
    EXPECT_EQ(browser->favorInfo()->fId, "P");
    EXPECT_EQ(browser->favorInfo()->subType, "2");
    app.pop();

    // G has subType "1" and opens the gallery, recognised by its scene identifier.
    ASSERT_TRUE(pressRow(*table(), {0, 2}));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "pictureListController");
}

} // namespace
} // namespace veltrox::test
