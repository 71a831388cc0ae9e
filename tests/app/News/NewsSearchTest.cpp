// The news search page against the peer: search.json holds 16 items, 13 of them with "地铁" in
// their titles, five a page; IF00041008.json holds seven hot items.
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ScreenPixels.h"

#include "News/HotNewsCell.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsSearchController.h"
#include "News/PictureListController.h"
#include "News/SearchHistoryCell.h"
#include "News/SpecialController.h"
#include "WiFi/WebViewController.h"
#include "tests/apphelp/HandedOver.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// Builds one item in the shape the peer serves. For an advert, the entries of urls, images and
// advIds at the same index make up one creative.
json item(const std::string& id, const std::string& type, const std::string& tpl, const std::string& title,
          std::vector<std::string> urls = {}, std::vector<std::string> images = {},
          std::vector<std::string> advIds = {}, const std::string& content = "正文") {
    return {{"id", id},           {"type", type},     {"template", tpl}, {"title", title},
            {"content", content}, {"author", "来源"}, {"label", ""},     {"url", urls},
            {"img", images},      {"plan", ""},       {"advId", advIds}};
}

// The count travels as a string. It is read before the items are moved, since braced initializers
// run from left to right.
json page(json items) {
    return {{"newsListCount", std::to_string(items.size())}, {"newsList", std::move(items)}};
}

// A missing entry and a stored empty list both come back empty here, so a test that must tell them
// apart asks UserDefaults itself. Every stored value has to be a string.
std::vector<std::string> storedHistory() {
    std::vector<std::string> keys;
    for (auto& value : platform::UserDefaults::standard()
                           .arrayForKey("searchHistory")
                           .value_or(platform::PlistValue::Array{}))
        keys.push_back(*value.string());
    return keys;
}

// Pushes the search page onto a running app, drives it by taps and typing, and compares what the
// screen shows with the requests the peer received. Helpers that use ASSERT_ macros return void,
// as those macros require.
class NewsSearchTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }
    // One test shrinks the screen, and the next must not inherit that size.
    void TearDown() override { platform::Screen::main().resetForTesting(); }
    void open() {
        rig.app.showInTab(platform::ViewController::create());
        search = NewsSearchController::create();
        // The peer's log covers the whole test, so a page opened a second time is recognised by
        // one request more than before.
        size_t before = rig.app.peer.requests("IF00041008").size();
        rig.app.push(search);
        ASSERT_TRUE(
            rig.app.waitFor([&] { return rig.app.peer.requests("IF00041008").size() == before + 1; }));
        // The request alone is not enough: the reply still has to be handled, and the half second
        // lets the animations end.
        ASSERT_TRUE(rig.app.env.runUntilIdle());
        rig.app.advanceHalfSecond();
    }
    // What the page shows, by id: nothing while hidden.
    template <typename T = platform::View> static std::shared_ptr<T> shown(const char* id) {
        // The result is null both when nothing on screen has the id and when the view found is of
        // another type, so callers check it before use.
        return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
    }
    static std::shared_ptr<platform::TextField> field() {
        return shown<platform::TextField>("searchKeyField");
    }
    static std::shared_ptr<platform::TableView> results() {
        return shown<platform::TableView>("newsTableView");
    }
    static std::shared_ptr<platform::TableView> history() {
        return shown<platform::TableView>("keysTableView");
    }
    static std::shared_ptr<platform::TableView> hot() {
        return shown<platform::TableView>("hotNewsTableView");
    }
    // The requests of the search and whether the page waits for one (the busy overlay of a first
    // page, the footer's spinner of a next one).
    size_t searches() { return rig.app.peer.requests("IF00041007").size(); }
    static bool waiting() {
        auto list = results();
        // The list is null while hidden, so it is tested before its footer is looked at.
        return busy() || (list && showsLoading(*list));
    }
    // Waits until the peer has answered `count` searches, the page has handled the answers and its
    // busy overlay has faded.
    void awaitSearches(size_t count) {
        // The count is the total since the test began, not since the page opened. Callers that
        // open several pages therefore pass the earlier total plus one.
        ASSERT_TRUE(rig.app.waitFor([&] { return searches() >= count; }));
        ASSERT_TRUE(rig.app.env.runUntilIdle());
        rig.app.advanceHalfSecond();
    }
    // Taps the field, empties it as a user would, types `keyword` and presses return.
    void submit(const std::string& keyword) {
        platform::Inspector::tap(field());
        // Over earlier results the tap has already emptied the field and the loop does nothing.
        // Otherwise it deletes character by character, and a deletion that fails ends it instead
        // of looping on.
        while (!field()->text().empty())
            ASSERT_TRUE(platform::Inspector::deleteBackward());
        platform::Inspector::type(field(), keyword);
        platform::Inspector::pressReturn();
    }
    // Submits `keyword`; waits for the reply and the history's fade.
    void searchFor(const std::string& keyword) {
        // Read before submitting, or a quick answer could already be counted and the wait would
        // expect one too many.
        size_t before = searches();
        submit(keyword);
        awaitSearches(before + 1);
    }
    // The keyword field, as the screen lists it, reads `keyword`.
    static bool fieldReads(const std::string& keyword) {
        // The closing quote makes this a match of the whole text: a field reading "地铁站" does not
        // pass for "地铁".
        return platform::Inspector::screenText().find("field #searchKeyField \"" + keyword + "\"") !=
               std::string::npos;
    }
    // The same, with the answer held back by the peer.
    void searchHeld(const std::string& keyword) {
        // Held before return is pressed, so the answer cannot slip through. Unlike submit, this
        // deletes nothing first: it expects a field that is empty or that the tap empties.
        rig.app.peer.hold("IF00041007");
        platform::Inspector::tap(field());
        platform::Inspector::type(field(), keyword);
        platform::Inspector::pressReturn();
        ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.heldAnswers() == 1; }));
        rig.app.advanceHalfSecond();
    }
    // Pulls the list up past its end and waits for one more search. It needs results on screen and
    // an answer that is not held back.
    void nextPage() {
        size_t before = searches();
        ASSERT_TRUE(results());
        ASSERT_TRUE(pullUp(results()));
        awaitSearches(before + 1);
    }
    // The busy overlay of a first page, as the screen lists it.
    static bool busy() {
        return platform::Inspector::screenText().find("hud: 加载中...") != std::string::npos;
    }
    int rows(const std::shared_ptr<platform::TableView>& table) { return table->numberOfRowsInSection(0); }
    // The cell the list shows for row `at`, scrolled into view.
    std::shared_ptr<platform::TableViewCell> row(const std::shared_ptr<platform::TableView>& table, int at) {
        table->scrollToRowAtIndexPath({0, at}, platform::TableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath({0, at});
    }
    // The same after the list has drawn the row again (as scrolling it out and back in does).
    std::shared_ptr<platform::TableViewCell> redrawn(const std::shared_ptr<platform::TableView>& table,
                                                     int at) {
        // Reloading builds the row's cell again, which the tests use to count an advert's views
        // and to check that a cut text is not cut twice.
        table->reloadRowsAtIndexPaths({{0, at}}, platform::TableViewRowAnimation::None);
        return row(table, at);
    }
    // Whether result `at` shows `text` in one of its labels.
    bool resultShows(int at, const std::string& text) {
        return labelIn(*row(results(), at), text) != nullptr;
    }
    // Does not check that a screen opened, because some results open nothing when tapped.
    void tapResult(int at) {
        ASSERT_TRUE(pressRow(*results(), {0, at}));
        rig.app.advanceHalfSecond();
    }
    // Taps the field (the keyboard comes up with the history) and lets the history show.
    void raiseKeyboard() {
        ASSERT_TRUE(platform::Inspector::tap(field()));
        rig.app.advanceHalfSecond();
    }
    // Taps the remove button of the history's row `at`.
    void removeKey(int at) {
        auto cell = row(history(), at);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(platform::Inspector::tap(idIn(*cell, "removeSearchKey")));
        rig.app.advanceHalfSecond();
    }

    NewsRig rig; // declared first: the screens below go before the app
    // Kept after the page is popped, so a test can compare it with the top screen, and the
    // controller outlives its time on screen until open() replaces it.
    std::shared_ptr<NewsSearchController> search;
};

TEST_F(NewsSearchTest, OpensWithTheStoredHistoryAndAtMostFiveHotItems) {
    // Stored before open(), since the page lists the history as it opens.
    platform::UserDefaults::standard().setObject("searchHistory",
                                                 platform::PlistValue::Array{"春运", "地铁"});
    open();
    ASSERT_TRUE(history());
    EXPECT_FALSE(shown("searchTips"));
    EXPECT_FALSE(results());
    // Two keywords and, below them, the row that clears the history.
    ASSERT_EQ(rows(history()), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<SearchHistoryCell>(row(history(), 1)));
    EXPECT_TRUE(labelIn(*row(history(), 1), "地铁"));
    // 667 - 15 - (45 * 7 + 45) - 64 = 228 points of room for 3 rows.
    EXPECT_EQ(history()->frame().height(), 135);
    EXPECT_FALSE(history()->isScrollEnabled());

    ASSERT_TRUE(hot());
    // The header and five items; the other two of the seven are left out.
    ASSERT_EQ(rows(hot()), 6);
    auto first = row(hot(), 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<HotNewsCell>(first));
    auto title = labelIn(*first, "早高峰列车加密 最小间隔缩至2分钟");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font(), platform::Font::thinSystemFont(15));
    EXPECT_FALSE(idIn(*first, "hotNewsTopLine")) << "an item has no top line";
    auto header = row(hot(), 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<HotNewsCell>(header));
    EXPECT_TRUE(labelIn(*header, "热点新闻"));
    EXPECT_TRUE(idIn(*header, "hotNewsTopLine"));
    EXPECT_EQ(header->selectionStyle(), platform::TableViewCellSelectionStyle::None);

    // The header takes a press without opening anything.
    ASSERT_TRUE(pressRow(*hot(), {0, 0}));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), search);
    // Row 0 is the header, so row 3 is the third item.
    ASSERT_TRUE(pressRow(*hot(), {0, 3})); // a gallery
    rig.app.advanceHalfSecond();
    auto gallery = std::dynamic_pointer_cast<PictureListController>(rig.app.nav->topViewController());
    ASSERT_TRUE(gallery);
    EXPECT_EQ(handedOver(gallery, "pId"), "20015");
}

TEST_F(NewsSearchTest, HotListFollowsTheNumberOfHotItems) {
    // The list has one row more than the items it shows, at 45 points each: 3 items give 4 rows
    // and 180 points. With 6 items five are shown, so 6 rows and 270 points. Without items even
    // the header goes.
    struct Case {
        size_t items;
        int rows;
        double height; // the list's height
    } cases[] = {{0, 0, 0}, {3, 4, 180}, {6, 6, 270}};
    for (const auto& c : cases) {
        json hot = json::array();
        for (size_t i = 0; i < c.items; ++i)
            hot.push_back(item(std::to_string(i), "0", "1", "热点" + std::to_string(i)));
        rig.app.peer.script("IF00041008", peer::Script::body(page(hot)));
        open();
        // The local json named hot hides the fixture's method, hence the this->.
        auto list = this->hot();
        if (c.rows == 0) {
            EXPECT_FALSE(list) << c.items;
        } else {
            ASSERT_TRUE(list) << c.items;
            EXPECT_EQ(rows(list), c.rows) << c.items;
            EXPECT_EQ(list->frame().height(), c.height) << c.items;
        }
        // Each case needs a page of its own, because the hot items are requested when the page
        // opens.
        rig.app.pop();
    }
    // A rejected request shows the peer's message and leaves the list hidden, as an empty answer
    // does.
    rig.app.peer.script("IF00041008", peer::Script::rejection("04009", "热点新闻暂不可用"));
    open();
    EXPECT_TRUE(rig.app.shows("热点新闻暂不可用"));
    EXPECT_FALSE(hot());
}

// A hot item's title of two lines shows whole in its 45-point row; the list keeps its height.
TEST_F(NewsSearchTest, AHotTitleTakesASecondLineInItsRow) {
    const std::string title = "元旦假期地铁末班车延长一小时，多座换乘站增开临时出入口方便乘客跨年出行";
    rig.app.peer.script("IF00041008", peer::Script::body(page({item("1", "0", "1", title)})));
    open();
    ASSERT_TRUE(hot());
    // The header and one item, 2 * 45, just as with a title of one line.
    EXPECT_EQ(hot()->frame().height(), 90);
    auto shown = labelIn(*row(hot(), 1), title);
    ASSERT_TRUE(shown);
    EXPECT_EQ(row(hot(), 1)->frame().height(), HotNewsCell::rowHeight);
    // None of the Inspector's marks may name the title's label; marks on other views are let pass.
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_FALSE(mark.view == shown) << mark.line();
}

TEST_F(NewsSearchTest, HistoryHeightLeavesRoomForEveryHotItem) {
    // The small screen leaves little enough room for the hot items to squeeze the history.
    platform::Screen::main().setSize({320, 568}, 2);
    // Four keywords and the clearing row want 5 * 45 = 225 points.
    platform::UserDefaults::standard().setObject("searchHistory",
                                                 platform::PlistValue::Array{"a", "b", "c", "d"});
    // Even with no hot items the sum keeps 45 points for their header.
    rig.app.peer.script("IF00041008", peer::Script::body(page(json::array())));
    open();
    // 568 - 15 - 45 - 64 = 444 >= 225.
    ASSERT_TRUE(history());
    EXPECT_EQ(history()->frame().height(), 225);
    EXPECT_FALSE(history()->isScrollEnabled());

    json hot = json::array();
    // All seven items are counted, (7 + 1) * 45 = 360, although the list shows five of them.
    for (int i = 0; i < 7; ++i)
        hot.push_back(item(std::to_string(i), "0", "1", "热点" + std::to_string(i)));
    rig.app.peer.script("IF00041008", peer::Script::body(page(hot)));
    rig.app.pop();
    open();
    // 568 - 15 - 360 - 64 = 129 < 225: the list scrolls in 121 points.
    ASSERT_TRUE(history());
    EXPECT_EQ(history()->frame().height(), 121);
    EXPECT_TRUE(history()->isScrollEnabled());
    EXPECT_TRUE(history()->showsVerticalScrollIndicator());
}

TEST_F(NewsSearchTest, SearchPagesUntilAnEmptyPageAndFilesTheKeyword) {
    open();
    searchFor("地铁");
    // An empty start asks for the first page.
    EXPECT_EQ(rig.app.peer.requests("IF00041007")[0].body, (json{{"key", "地铁"}, {"start", ""}}));
    ASSERT_TRUE(results());
    EXPECT_FALSE(busy());
    EXPECT_FALSE(history());
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"地铁"}));
    ASSERT_EQ(rows(results()), 5);

    // Every "地" and every "铁" of a title, wherever they stand.
    auto gallery = row(results(), 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsCell>(gallery));
    auto shownTitle = labelIn(*gallery, "地铁里的艺术墙");
    ASSERT_TRUE(shownTitle && shownTitle->attributedText());
    auto title = *shownTitle->attributedText();
    EXPECT_EQ(title.text, "地铁里的艺术墙");
    // One run for each character of the keyword, since each occurs once in this title; two
    // neighbouring characters are not joined into one run.
    ASSERT_EQ(title.runs.size(), 2u);
    EXPECT_EQ(title.runs[0].range, (platform::TextRange{0, 1}));
    EXPECT_EQ(title.runs[1].range, (platform::TextRange{1, 1}));
    EXPECT_EQ(title.runs[0].color, platform::Color::rgb(255, 0, 0));
    // This advert is the fifth result, so its id is the start of the next page: adverts count like
    // any other result.
    EXPECT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(row(results(), 4))) << "an advert among them";

    // Each next page starts after the last result shown: the fifth and the tenth of the thirteen.
    struct Case {
        const char* start;
        int rows;
    } pages[] = {{"90031", 10}, {"10418", 13}};
    for (const auto& c : pages) {
        nextPage();
        EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body,
                  (json{{"key", "地铁"}, {"start", c.start}}));
        // The third page brings three results, 10 + 3 = 13, fewer than a full page, yet the list
        // does not count as ended.
        EXPECT_EQ(rows(results()), c.rows);
    }
    // The fourth request comes back empty: it announces the end, stops the spinner and leaves the
    // thirteen rows in place.
    nextPage();
    EXPECT_TRUE(rig.app.shows("亲~您已看完全部内容"));
    EXPECT_EQ(rows(results()), 13);
    EXPECT_FALSE(showsLoading(*results()));
}

TEST_F(NewsSearchTest, SubmittingCutsTheKeywordAndAnEmptyFieldSearchesTheEmptyKeyword) {
    open();
    // No keyword has been searched yet, so the empty field sends an empty one, and that is filed
    // in the history too.
    searchFor("");
    EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body, (json{{"key", ""}, {"start", ""}}));
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{""}));

    platform::Inspector::tap(field());
    platform::Inspector::paste(field(), std::string(45, 'x'));
    // The paste is cut in the field itself, so what is sent and filed below already has 40 units.
    EXPECT_EQ(field()->text(), std::string(40, 'x'));
    platform::Inspector::pressReturn();
    awaitSearches(2);
    EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body["key"], std::string(40, 'x'));
    EXPECT_TRUE(shown("noResults")) << "nothing found";
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{std::string(40, 'x'), ""}));

    // Left empty, the field searches the last keyword again.
    platform::Inspector::tap(field());
    field()->setText("");
    platform::Inspector::pressReturn();
    awaitSearches(3);
    // This time there is an earlier keyword to fall back on, so the empty field does not send an
    // empty one.
    EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body["key"], std::string(40, 'x'));
}

TEST_F(NewsSearchTest, KeyboardEmptiesTheFieldAfterResultsAndGivesTheKeywordBack) {
    open();
    searchFor("春运");
    platform::Inspector::tap(field());
    // The tap clears the text for a new keyword, but the page remembers "春运" as the last one
    // searched.
    EXPECT_EQ(field()->text(), "");
    EXPECT_TRUE(history());
    auto dismiss = shown("endEditingBtn");
    ASSERT_TRUE(dismiss);
    platform::Inspector::tap(dismiss);
    rig.app.advanceHalfSecond();
    // Nothing was typed, so leaving the keyboard restores the keyword that the results belong to.
    EXPECT_EQ(field()->text(), "春运");
    EXPECT_FALSE(shown("endEditingBtn"));
    EXPECT_FALSE(history());
}

// A next page shows only the footer's spinner; a first page covers the page. A load-more under the
// results of an older keyword while a new search runs asks for nothing, and the new keyword's
// results replace the old.
TEST_F(NewsSearchTest, ANewKeywordCoversThePageAndReplacesTheOlderResults) {
    open();
    searchFor("地铁");
    // Held after the first page has been answered; earlier, searchFor would wait in vain for its
    // reply.
    rig.app.peer.hold("IF00041007");
    ASSERT_TRUE(pullUp(results()));
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.heldAnswers() == 1; }));
    EXPECT_FALSE(busy()) << "a next page shows only the footer's spinner";
    rig.app.peer.release("IF00041007");
    ASSERT_TRUE(rig.app.env.runUntilIdle());
    rig.app.advanceHalfSecond();
    // The second page was added to the first five results.
    ASSERT_EQ(rows(results()), 10);

    // The tap inside empties the field, so the new keyword is not typed behind "地铁".
    searchHeld("春运");
    EXPECT_TRUE(busy()) << "a first page covers the page";
    ASSERT_TRUE(results()) << "the older results stay until the new ones come";
    ASSERT_TRUE(pullUp(results()));
    EXPECT_FALSE(showsLoading(*results()));
    rig.app.peer.release("IF00041007");
    // The first page, the next page and "春运" make three. The wait accepts more than three, so the
    // exact count after it is what shows that the pull sent nothing.
    awaitSearches(3);
    EXPECT_EQ(searches(), 3u) << "the load-more asked for nothing";
    ASSERT_EQ(rows(results()), 1);
    EXPECT_TRUE(resultShows(0, "春运期间地铁延长运营"));
    EXPECT_FALSE(busy());
}

// A keyword submitted while a search is out is not searched ("正在搜索中..."): the field shows the
// keyword whose answer is on its way, so that answer never lands under the keyword typed.
TEST_F(NewsSearchTest, AKeywordSubmittedWhileASearchIsOutLeavesTheFieldToTheSearchOut) {
    struct Case {
        const char* road;
        bool nextPage; // the search out is a next page of "地铁", not its first page
        int rows;      // the results once it has answered
    } cases[] = {{"first page out", false, 5}, {"next page out", true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        open();
        if (c.nextPage) searchFor("地铁");
        // Taken after the first page of the second case, so that before + 1 is the search still
        // out in both cases.
        const size_t before = searches();
        if (c.nextPage) {
            rig.app.peer.hold("IF00041007");
            ASSERT_TRUE(pullUp(results()));
            ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.heldAnswers() == 1; }));
        } else {
            searchHeld("地铁");
        }
        // Typing is still possible while the search is out; it is the return that is refused and
        // puts the running keyword back.
        submit("春运");
        EXPECT_TRUE(rig.app.shows("正在搜索中..."));
        EXPECT_TRUE(fieldReads("地铁"));
        rig.app.peer.release("IF00041007");
        awaitSearches(before + 1);
        EXPECT_EQ(searches(), before + 1) << "\"春运\" is not asked";
        EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body["key"], "地铁");
        ASSERT_TRUE(results());
        EXPECT_EQ(rows(results()), c.rows);
        EXPECT_TRUE(fieldReads("地铁"));
        // The first result is one for "地铁", so the answer landed under its own keyword.
        EXPECT_TRUE(resultShows(0, "地铁站内便民服务再升级"));
        rig.app.pop();
    }
}

TEST_F(NewsSearchTest, WhileAFirstPageLoadsTheCancelButtonStillLeaves) {
    open();
    searchHeld("地铁");
    ASSERT_TRUE(busy());
    // The overlay may cover the list but no view that the Inspector would then mark as covered,
    // the cancel button among them.
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.kind, platform::Inspector::Mark::Kind::Covered) << mark.line();
    ASSERT_TRUE(platform::Inspector::tapText("取消"));
    rig.app.advanceHalfSecond();
    EXPECT_NE(rig.app.nav->topViewController(), search);
    // The answer that comes after the screen has gone changes nothing on screen.
    rig.app.peer.release("IF00041007");
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.requests("IF00041007").size() == 1; }));
    rig.app.advanceHalfSecond();
    EXPECT_FALSE(busy());
}

TEST_F(NewsSearchTest, FailuresAndEmptyFirstPagesShowTheNoResultView) {
    open();
    searchFor("地铁");
    // The script answers the next request; later searches are served from search.json again.
    rig.app.peer.script("IF00041007", peer::Script::rejection("04007", "搜索服务繁忙"));
    nextPage();
    EXPECT_TRUE(rig.app.shows("搜索服务繁忙"));
    EXPECT_TRUE(shown("noResults"));
    EXPECT_FALSE(results()) << "a failed next page hides the results";
    EXPECT_FALSE(waiting());

    // No title contains this keyword, so the empty first page leads to the same view as the
    // failure above.
    searchFor("不存在的词");
    EXPECT_FALSE(busy());
    EXPECT_TRUE(shown("noResults"));
    EXPECT_FALSE(hot());
    // A keyword is filed whether or not it finds anything, newest first.
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"不存在的词", "地铁"}));
    // The earlier results are kept: the keyboard empties the field as it does over results.
    raiseKeyboard();
    EXPECT_EQ(field()->text(), "");

    // The history shows under the field while the keyboard is up; a keyword pressed while a next
    // page is out starts nothing.
    rig.app.pop();
    open();
    searchFor("地铁");
    rig.app.peer.hold("IF00041007");
    ASSERT_TRUE(pullUp(results()));
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.heldAnswers() == 1; }));
    // Counted with the next page already out, so any rise after the press would come from the
    // pressed keyword.
    size_t asked = searches();
    raiseKeyboard();
    ASSERT_TRUE(history());
    // The row of "不存在的词": searching "地铁" again has moved that one to row 0.
    ASSERT_TRUE(pressRow(*history(), {0, 1}));
    EXPECT_TRUE(rig.app.shows("正在搜索中..."));
    EXPECT_EQ(searches(), asked);
    // Lets the held answer arrive while the page is still there, before the test ends.
    rig.app.peer.release("IF00041007");
    ASSERT_TRUE(rig.app.env.runUntilIdle());
    rig.app.advanceHalfSecond();
}

TEST_F(NewsSearchTest, HistoryRowsSearchAgain) {
    platform::UserDefaults::standard().setObject("searchHistory",
                                                 platform::PlistValue::Array{"春运", "地铁"});
    open();
    // Row 1 is the older keyword "地铁". Pressing it fills the field, searches it and moves it to
    // the front without listing it twice.
    ASSERT_TRUE(pressRow(*history(), {0, 1}));
    awaitSearches(1);
    EXPECT_EQ(rig.app.peer.requests("IF00041007").back().body["key"], "地铁");
    EXPECT_EQ(field()->text(), "地铁");
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"地铁", "春运"}));
}

TEST_F(NewsSearchTest, HistoryKeysAreRemovedOneByOneOrClearedAfterAQuestion) {
    platform::UserDefaults::standard().setObject("searchHistory",
                                                 platform::PlistValue::Array{"地铁", "春运"});
    open();
    removeKey(0);
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"春运"}));
    // The remaining keyword has moved up to row 0. With it gone the list disappears and the tips
    // take its place.
    removeKey(0);
    EXPECT_FALSE(history());
    EXPECT_FALSE(platform::Inspector::findText("春运")) << "no keyword is listed";
    EXPECT_TRUE(shown("searchTips"));
    // Removing the last keyword leaves an empty list stored, whereas clearing, further down,
    // removes the entry altogether. storedHistory() reads both as empty, hence the direct look.
    ASSERT_TRUE(platform::UserDefaults::standard().arrayForKey("searchHistory"));
    EXPECT_TRUE(storedHistory().empty());

    // Clearing asks first; the field empties and the last keyword comes back when it is left empty.
    searchFor("地铁");
    raiseKeyboard();
    ASSERT_TRUE(history());
    ASSERT_TRUE(platform::Inspector::tapText("清除搜索历史")); // under the one keyword
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(rig.app.shows("确定要清空吗？"));
    ASSERT_TRUE(platform::Inspector::tapText("确定"));
    rig.app.advanceHalfSecond();
    // The entry goes only once the question is answered with yes.
    EXPECT_FALSE(platform::UserDefaults::standard().arrayForKey("searchHistory"));
    EXPECT_EQ(field()->text(), "");
    raiseKeyboard();
    auto dismiss = shown("endEditingBtn");
    ASSERT_TRUE(dismiss);
    platform::Inspector::tap(dismiss);
    rig.app.advanceHalfSecond();
    // Clearing wipes the stored history but not the page's own last keyword, which returns when
    // the keyboard is dismissed over an empty field.
    EXPECT_EQ(field()->text(), "地铁");
}

TEST_F(NewsSearchTest, ResultsTakeTheirTemplateByNumberAndCutLongTextPosts) {
    // One Chinese character and the letters after it: 250 characters in the long post and exactly
    // 200 in the other.
    const std::string longPost = "长" + std::string(249, 'x'), exactPost = "整" + std::string(199, 'y');
    // "01" is read as the number 1, while "7" and an empty template both end up as Cell2.
    rig.app.peer.script("IF00041007",
                        peer::Script::body(page({item("1", "0", "7", "地铁一"), item("2", "0", "", "地铁二"),
                                                 item("3", "0", "01", "地铁三"),
                                                 item("4", "0", "4", "地铁四", {}, {}, {}, "有正文"),
                                                 item("5", "0", "5", "", {}, {}, {}, longPost),
                                                 item("6", "0", "5", "", {}, {}, {}, exactPost)})));
    open();
    searchFor("地铁");
    struct Case {
        int row;
        NewsRow::Template kind;
    } cases[] = {{0, NewsRow::Template::Cell2},
                 {1, NewsRow::Template::Cell2},
                 {2, NewsRow::Template::Cell1},
                 {3, NewsRow::Template::Cell5},
                 {4, NewsRow::Template::Cell6}};
    for (const auto& c : cases) {
        auto cell = std::dynamic_pointer_cast<NewsCell>(row(results(), c.row));
        ASSERT_TRUE(cell) << c.row;
        // The reuse identifier tells which template the list chose for the row.
        EXPECT_EQ(cell->reuseIdentifier(), NewsRow::reuseIdentifier(c.kind)) << c.row;
    }
    EXPECT_FALSE(resultShows(3, "有正文")) << "its template shows no content";
    EXPECT_TRUE(resultShows(3, "地铁四"));

    // Of the 250 characters the first 199 stay, the Chinese one and 198 letters, followed by three
    // dots. The post of 200 is shown whole.
    const std::string cut = "长" + std::string(198, 'x') + "...";
    EXPECT_TRUE(resultShows(4, cut));
    EXPECT_FALSE(resultShows(4, longPost));
    EXPECT_TRUE(labelIn(*redrawn(results(), 4), cut)) << "drawn again, the same";
    EXPECT_TRUE(resultShows(5, exactPost));
}

TEST_F(NewsSearchTest, AdvertRowsShowTheirFirstCreativeAndCountAViewEachBuilding) {
    rig.app.peer.script(
        "IF00041007",
        peer::Script::body(
            page({item("90", "9", "", "地铁广告", {"http://127.0.0.1:1/ad1", "http://127.0.0.1:1/ad2"},
                       {"http://127.0.0.1:1/a.jpg", "http://127.0.0.1:1/b.jpg"}, {"ADV1", "ADV2"}),
                  item("91", "9", "", "无图广告")})));
    open();
    searchFor("广告");
    // Showing the results has already counted some views, so the three rebuilds below are measured
    // against this number.
    size_t shown = rig.counted("advView").empty() ? 0 : std::stoul(rig.counted("advView")[0].second);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(redrawn(results(), 0)));
        // Rebuilding the row does not move on to the second creative.
        EXPECT_EQ(NewsRig::shownCreative({0, 0}), 0);
    }
    auto views = rig.counted("advView");
    // Views are filed by advert id, and "ADV2" has none because its creative was not shown.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].first, "ADV1");
    EXPECT_EQ(std::stoul(views[0].second), shown + 3);
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(row(results(), 1)));
    // An advert without pictures has no creative to show, reported as -1.
    EXPECT_EQ(NewsRig::shownCreative({0, 1}), -1);

    tapResult(0);
    auto advert = std::dynamic_pointer_cast<WebViewController>(rig.app.nav->topViewController());
    ASSERT_TRUE(advert);
    // The address and the id come from the same creative as the picture on show.
    EXPECT_EQ(advert->url, "http://127.0.0.1:1/ad1");
    EXPECT_EQ(advert->favorInfo()->fId, "ADV1");
    // Opening an advert from the results neither marks it read nor counts a click.
    EXPECT_FALSE(SpecialController::isRead("90"));
    EXPECT_TRUE(rig.counted("advClick").empty());
}

TEST_F(NewsSearchTest, OpensResultsByTypeAndMarksThemRead) {
    // Every kind of result in one page, with a gallery lacking an id at row 2 and an article
    // lacking an address at row 4.
    rig.app.peer.script(
        "IF00041007",
        peer::Script::body(
            page({item("30001", "1", "1", "地铁专题"), item("20015", "2", "4", "地铁图集"),
                  item("", "2", "4", "地铁无号图集"),
                  item("10231", "0", "2", "地铁文章", {rig.app.peer.webBaseUrl() + "/pages/news/10231.html"}),
                  item("10299", "0", "1", "地铁无址文章")})));
    open();
    searchFor("地铁");

    tapResult(0);
    auto topic = std::dynamic_pointer_cast<SpecialController>(rig.app.nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->newsId, "30001");
    rig.app.pop();

    tapResult(1);
    auto gallery = std::dynamic_pointer_cast<PictureListController>(rig.app.nav->topViewController());
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->pId, "20015");
    EXPECT_EQ(gallery->favorInfo->fId, "20015");
    // The favourite's subtype is "1" for a gallery and, below, "0" for an article.
    EXPECT_EQ(gallery->favorInfo->subType, "1");
    rig.app.pop();

    tapResult(3);
    auto browser = std::dynamic_pointer_cast<WebViewController>(rig.app.nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, rig.app.peer.webBaseUrl() + "/pages/news/10231.html");
    EXPECT_EQ(browser->favorInfo()->fId, "10231");
    EXPECT_EQ(browser->favorInfo()->mainType, "0");
    EXPECT_EQ(browser->favorInfo()->subType, "0");
    rig.app.pop();

    // Neither tap may open a screen, so the search page stays on top and no pop is needed.
    tapResult(2); // a gallery without an id
    tapResult(4); // an article without an address
    EXPECT_EQ(rig.app.nav->topViewController(), search);
    // The two results that opened nothing are marked read as well, one of them under its empty id.
    for (const char* id : {"30001", "20015", "", "10231", "10299"})
        EXPECT_TRUE(SpecialController::isRead(id)) << id;
    auto read = std::dynamic_pointer_cast<NewsCell>(row(results(), 3));
    ASSERT_TRUE(read);
    auto readTitle = labelIn(*read, "地铁文章");
    ASSERT_TRUE(readTitle);
    EXPECT_EQ(readTitle->textColor(), platform::Color::rgb(51, 51, 51)) << "results are never greyed";
}

// The search reads an item's type by its number: "09" is an advert (opened without a read mark,
// under its advert id), " 1" a topic and "2a" a gallery, as "9", "1" and "2" are.
TEST_F(NewsSearchTest, EachKindOpensItsScreenByTheTypesNumber) {
    const std::string address = rig.app.peer.webBaseUrl() + "/pages/news/10231.html";
    struct Case {
        json item;
        std::string scene, key, value;
        bool read;
    };
    // Leading blanks, a leading zero and trailing letters do not change the number read, and
    // "news", which has none, opens as an article. An advert is checked by its advert id, the
    // others by a value of their own.
    const Case cases[] = {
        {item("30001", "1", "1", "地铁专题"), "specialController", "newsId", "30001", true},
        {item("30002", " 1", "1", "地铁专题二"), "specialController", "newsId", "30002", true},
        {item("20015", "2", "1", "地铁图集"), "pictureListController", "pId", "20015", true},
        {item("20016", "2a", "1", "地铁图集二"), "pictureListController", "favorInfo.fId", "20016", true},
        {item("90001", "9", "1", "地铁广告", {address}, {}, {"ADV0101"}), "webViewController",
         "favorInfo.fId", "ADV0101", false},
        {item("90002", "09", "1", "地铁广告二", {address}, {}, {"ADV0102"}), "webViewController",
         "favorInfo.fId", "ADV0102", false},
        {item("10231", "0", "1", "地铁文章", {address}), "webViewController", "favorInfo.fId", "10231", true},
        {item("10232", "news", "1", "地铁文章二", {address}), "webViewController", "url", address, true},
    };
    json items = json::array();
    for (const auto& c : cases)
        items.push_back(c.item);
    rig.app.peer.script("IF00041007", peer::Script::body(page(items)));
    open();
    searchFor("地铁");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.item.dump());
        // The page keeps the order of the cases, so the index is also the row.
        tapResult(int(i));
        auto top = rig.app.nav->topViewController();
        // Asserted, not just expected: if nothing had opened, the pop below would remove the
        // search page itself.
        ASSERT_NE(top, search);
        EXPECT_EQ(top->sceneIdentifier(), c.scene);
        if (auto browser = std::dynamic_pointer_cast<WebViewController>(top)) {
            EXPECT_EQ(browser->url, address);
            // The case keyed by "url" has had its address compared already.
            if (c.key == "favorInfo.fId") {
                EXPECT_EQ(browser->favorInfo()->fId, c.value);
            }
        } else {
            // Other screens are checked by the key under which the value was handed to them, which
            // may be a path such as favorInfo.fId.
            EXPECT_EQ(handedOver(top, c.key), c.value);
        }
        EXPECT_EQ(SpecialController::isRead(c.item["id"]), c.read);
        rig.app.pop();
    }
}

// Before anything was searched the page invites a search (a magnifier in the app's green over a
// page); the empty result's picture and words come only after a search found nothing.
TEST_F(NewsSearchTest, BeforeASearchThePictureInvitesOneNotTheEmptyResult) {
    open();
    // No history is stored here, so the page opens with the tips instead of a list.
    auto tips = shown("searchTips");
    ASSERT_TRUE(tips);
    const auto picture = tips->convertRect_toView(tips->bounds(), nullptr);
    // Counts green pixels inside the picture's rectangle. Asking for more than 100 requires a
    // visible shape, not a few stray pixels.
    EXPECT_GT(platform::test::ScreenPixels().count(picture, platform::Color::rgb(57, 180, 74), 0.08), 100);
    EXPECT_FALSE(platform::Inspector::findText("没有找到相关资讯"));
}

} // namespace
} // namespace veltrox::test
