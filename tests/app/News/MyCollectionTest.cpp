// The favourites list against the peer's favourites of the fixture account.
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/MyCollectionCell.h"
#include "News/MyCollectionController.h"
#include "WiFi/WebViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <set>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

json entry(const std::string& id, const std::string& subType) {
    return {{"id", id},
            {"mainType", "0"},
            {"subType", subType},
            {"title", "收藏" + id},
            {"url", "http://127.0.0.1:1/pages/news/" + id + ".html"}};
}

json favourites(std::initializer_list<json> entries) {
    return {{"favorListCount", std::to_string(entries.size())}, {"favorList", json(entries)}};
}

class MyCollectionTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    void show() {
        app.showInTab(platform::ViewController::create());
        list = MyCollectionController::create();
        app.push(list);
        ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00021016").size() >= 1; }));
        EXPECT_TRUE(app.env.runUntilIdle());
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (auto& favor : list->favorArray)
            ids.push_back(favor->fId);
        return ids;
    }
    static std::vector<std::string> localIds(std::initializer_list<const char*> candidates) {
        std::vector<std::string> found;
        auto& db = SQLiteUtil::sharedInstance();
        db.openDataBase();
        for (const char* id : candidates)
            if (!db.getFavor(id).empty()) found.push_back(id);
        db.closeDataBase();
        return found;
    }
    bool waitForDeletions(size_t count) {
        return app.waitFor([&] { return app.peer.requests("IF00021015").size() >= count; }) &&
               app.env.runUntilIdle();
    }

    AppUnderTest app;
    std::shared_ptr<MyCollectionController> list;
};

TEST_F(MyCollectionTest, ShowsTheServersLastEntryFirstAndMirrorsTheIdsLocally) {
    auto& db = SQLiteUtil::sharedInstance();
    db.openDataBase();
    db.insertFavor("old");
    db.closeDataBase();
    app.peer.script("IF00021016",
                    peer::Script::body(favourites({entry("A", "0"), entry("B", "1"), entry("C", "2")})));
    show();
    EXPECT_EQ(app.peer.requests("IF00021016")[0].body, (json{{"mainType", "0"}}));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(localIds({"A", "B", "C", "old"}), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editBtnItem);
    auto first =
        std::dynamic_pointer_cast<MyCollectionCell>(list->myTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titile->text(), "收藏C");

    // A failed fetch on the next appearance leaves list and table alone.
    app.peer.script("IF00021016", peer::Script::rejection("09999", "服务器忙"));
    app.push(platform::ViewController::create());
    app.pop();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00021016").size() >= 2; }));
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(app.shows("服务器忙"));
}

TEST_F(MyCollectionTest, TheLastEntryCanBeScrolledIntoView) {
    json entries = json::array();
    for (int i = 0; i < 30; ++i)
        entries.push_back(entry(std::to_string(100 + i), "0"));
    app.peer.script("IF00021016", peer::Script::body({{"favorListCount", "30"}, {"favorList", entries}}));
    show();
    auto table = list->myTableView;
    platform::Inspector::drag(table, {0, table->contentSize().height});
    app.settle();
    // The oldest entry shows last; scrolled to the end its row ends inside the page on screen.
    auto last = std::dynamic_pointer_cast<MyCollectionCell>(table->cellForRowAtIndexPath({0, 29}));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->titile->text(), "收藏100");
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
    EXPECT_TRUE(list->myTableView->isHidden());
    EXPECT_FALSE(list->navigationItem()->rightBarButtonItem());
    EXPECT_TRUE(localIds({"10231"}).empty());
}

TEST_F(MyCollectionTest, DeletionsInFlightRemoveTheirOwnEntries) {
    app.peer.script("IF00021016", peer::Script::body(favourites(
                                      {entry("A", "0"), entry("B", "0"), entry("C", "1"), entry("D", "0")})));
    show(); // D C B A
    list->tableView_commitEditingStyle_forRowAtIndexPath(*list->myTableView,
                                                         platform::TableViewCellEditingStyle::Delete, {0, 1});
    list->tableView_commitEditingStyle_forRowAtIndexPath(*list->myTableView,
                                                         platform::TableViewCellEditingStyle::Delete, {0, 3});
    ASSERT_TRUE(waitForDeletions(2));
    std::set<json> sent; // the two run side by side: either may reach the server first
    for (auto& request : app.peer.requests("IF00021015"))
        sent.insert(request.body);
    EXPECT_EQ(sent, (std::set<json>{{{"mainType", "0"}, {"status", "1"}, {"id", "C"}, {"subType", "1"}},
                                    {{"mainType", "0"}, {"status", "1"}, {"id", "A"}, {"subType", "0"}}}));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(localIds({"A", "B", "C", "D"}), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(list->myTableView->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(app.shows("暂无收藏"));
}

TEST_F(MyCollectionTest, DeletingTheLastEntryRemovesTheEditButtonAndAFailureKeepsTheRow) {
    app.peer.script("IF00021016", peer::Script::body(favourites({entry("A", "0")})));
    show();
    app.peer.script("IF00021015", peer::Script::rejection("09999", "删除失败"));
    list->tableView_commitEditingStyle_forRowAtIndexPath(*list->myTableView,
                                                         platform::TableViewCellEditingStyle::Delete, {0, 0});
    ASSERT_TRUE(waitForDeletions(1));
    EXPECT_TRUE(app.shows("删除收藏出错"));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(localIds({"A"}), (std::vector<std::string>{"A"}));

    list->tableView_commitEditingStyle_forRowAtIndexPath(*list->myTableView,
                                                         platform::TableViewCellEditingStyle::Delete, {0, 0});
    ASSERT_TRUE(waitForDeletions(2));
    EXPECT_TRUE(list->favorArray.empty());
    EXPECT_FALSE(list->myTableView->isHidden());
    EXPECT_FALSE(list->navigationItem()->rightBarButtonItem());
    EXPECT_TRUE(localIds({"A"}).empty());
}

TEST_F(MyCollectionTest, TheEditButtonTogglesEditing) {
    app.peer.script("IF00021016", peer::Script::body(favourites({entry("A", "0")})));
    show();
    list->editBtnItem->perform();
    EXPECT_TRUE(list->myTableView->isEditing());
    EXPECT_EQ(list->editBtnItem->title(), "完成");
    list->editBtnItem->perform();
    EXPECT_FALSE(list->myTableView->isEditing());
    EXPECT_EQ(list->editBtnItem->title(), "编辑");
}

TEST_F(MyCollectionTest, ATapOpensTheEntryBySubType) {
    app.peer.script(
        "IF00021016",
        peer::Script::body(favourites({entry("G", "1"), entry("P", "2"), entry("X", "3")})).always());
    show(); // X P G
    ASSERT_TRUE(pressRow(*list->myTableView, {0, 0}));
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), list);

    ASSERT_TRUE(pressRow(*list->myTableView, {0, 1}));
    app.settle();
    auto browser = std::dynamic_pointer_cast<WebViewController>(app.nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, "http://127.0.0.1:1/pages/news/P.html");
    EXPECT_EQ(browser->favorInfo(), list->favorArray[1]);
    app.pop();

    ASSERT_TRUE(pressRow(*list->myTableView, {0, 2}));
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "pictureListController");
}

} // namespace
} // namespace veltrox::test
