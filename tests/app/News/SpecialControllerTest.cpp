// The special-topic page against the peer's topics (topics.json: topic 30001 has a header image, a
// summary and 11 items, five a page; 30002 a summary only).
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"

#include "News/ImgViewCell.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/PictureListController.h"
#include "News/SpecialController.h"
#include "WiFi/WebViewController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// The view of that id inside `row` as the screen shows it, or nullptr.
std::shared_ptr<platform::View> shownIn(const platform::View& row, const std::string& id) {
    // The walk covers only the views on screen, so a picture or tag scrolled out of sight gives
    // nullptr. The ancestor test is needed because several rows can carry a view of the same id.
    for (const auto& shown : platform::Inspector::visibleViews())
        if (shown->accessibilityIdentifier() == id && shown->isDescendantOfView(&row)) return shown;
    return nullptr;
}

json article(const std::string& id, const std::string& tpl, const std::string& content = "正文",
             std::vector<std::string> images = {}) {
    // The title is made from the id, so a test can look a row up by text: id "91" shows as "标题91".
    json item = newsItem(id, tpl, "标题" + id, content, "来源");
    item["img"] = images;
    return item;
}

class SpecialControllerTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Puts a blank page underneath first, so that popping the topic has something to return to.
    // The ASSERT leaves only this helper when it fails, not the calling test.
    void open(const std::string& id) {
        app.showInTab(platform::ViewController::create());
        topic = SpecialController::create();
        topic->newsId = id;
        app.push(topic);
        ASSERT_TRUE(waitForReplies(1));
    }
    // Waits until the peer has answered `count` topic requests, then until the page has handled them:
    // nothing left to do and no spinner in sight.
    bool waitForReplies(size_t count) {
        // The count covers the whole life of the peer, so callers pass the running total and not
        // the number of new requests. In a test that opens a second page, open()'s count of 1 is
        // already met, and the two later steps do the waiting.
        return app.waitFor([&] { return app.peer.requests("IF00041001").size() >= count; }) &&
               app.env.runUntilIdle() && app.waitFor([&] {
                   auto table = list();
                   return table && !showsLoading(*table);
               });
    }
    // The page's list as the screen shows it.
    static std::shared_ptr<platform::TableView> list() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("topicList"));
    }
    // Needs the list on the screen, since list() gives nullptr otherwise and is not checked here.
    int rows() const { return list()->numberOfRowsInSection(0); }
    // The cell of `row`, scrolled into view.
    static std::shared_ptr<platform::TableViewCell> shownCell(int row) {
        auto table = list();
        if (!table) return nullptr;
        // Scrolled without animation, so the cell can be asked for on the very next line.
        table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
        return table->cellForRowAtIndexPath({0, row});
    }
    void tap(int row) {
        // The clock moves on afterwards, so that callers can look at the navigation stack straight
        // away.
        ASSERT_TRUE(pressRow(*list(), {0, row}));
        app.advanceHalfSecond();
    }

    AppUnderTest app;
    // The page opened last. Each open() replaces it, and tests compare it with the top controller
    // to tell whether a tap or the back button led anywhere.
    std::shared_ptr<SpecialController> topic;
};

TEST_F(SpecialControllerTest, HeaderRowsComeFirstAndPagesAppendUntilTheTotal) {
    open("30001");
    EXPECT_EQ(app.peer.requests("IF00041001")[0].body, (json{{"id", "30001"}, {"start", ""}}));
    // Two header rows, image and summary, and the first page of five items. Item rows therefore
    // start at 2.
    ASSERT_EQ(rows(), 2 + 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<ImgViewCell>(shownCell(0)));
    EXPECT_EQ(shownCell(0)->frame().height(), platform::Screen::main().bounds().width() / 3);
    EXPECT_EQ(shownCell(1)->reuseIdentifier(), "summaryCell");
    auto first = std::dynamic_pointer_cast<NewsCell>(shownCell(2));
    ASSERT_TRUE(first);
    EXPECT_TRUE(labelIn(*first, "雨雪天气乘车请走防滑通道"));

    // Each further page starts from the id of the last item loaded. After the first page that is
    // 30002, the fifth item, giving 2 + 10 rows; the last page adds the eleventh item, giving 2 +
    // 11.
    for (auto [expectedStart, expectedRows] : {std::pair{"30002", 12}, {"10407", 13}}) {
        const size_t asked = app.peer.requests("IF00041001").size() + 1; // before the reply can be recorded
        ASSERT_TRUE(pullUp(list()));
        ASSERT_TRUE(waitForReplies(asked));
        EXPECT_EQ(app.peer.requests("IF00041001").back().body["start"], expectedStart);
        EXPECT_EQ(rows(), expectedRows);
    }
    // 11 of 11: the end, twice, without a request.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pullUp(list()));
        app.advanceHalfSecond();
        EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
        EXPECT_FALSE(showsLoading(*list()));
    }
    // The opening request and the two further pages; the pulls at the end added none.
    EXPECT_EQ(app.peer.requests("IF00041001").size(), 3u);

    ASSERT_TRUE(pullDown(list()));
    ASSERT_TRUE(waitForReplies(4));
    // A pull from the top starts the list over: 7 rows again, not 13 or more.
    EXPECT_EQ(rows(), 2 + 5);
}

TEST_F(SpecialControllerTest, HeaderRowsFollowTheReply) {
    // `rows` counts header rows and items together. In the first case a summary and two items make
    // 3, with the first item in row 1; -1 means the reply has no item to look at.
    struct Case {
        json reply;
        int rows;
        int firstItemRow;
    } cases[] = {
        {{{"imgUrl", ""},
          {"summary", "只有导语"},
          {"newsListCount", "2"},
          {"newsList", {article("1", "0"), article("2", "0")}}},
         3,
         1},
        {{{"imgUrl", ""}, {"newsListCount", "1"}, {"newsList", {article("1", "1")}}}, 1, 0},
        {{{"imgUrl", "http://127.0.0.1:1/a.jpg"},
          {"summary", "导语"},
          {"newsListCount", "0"},
          {"newsList", json::array()}},
         2,
         -1},
    };
    for (const auto& c : cases) {
        // Scripted before the page opens, because opening it sends the request this reply is for.
        app.peer.script("IF00041001", peer::Script::body(c.reply));
        open("1");
        EXPECT_EQ(rows(), c.rows) << c.reply.dump();
        if (c.firstItemRow >= 0) {
            EXPECT_TRUE(std::dynamic_pointer_cast<NewsCell>(shownCell(c.firstItemRow)));
        }
        // Takes the page away before the next round pushes a new one with its own reply.
        app.pop();
    }
}

TEST_F(SpecialControllerTest, TapsOpenByTypeAndMarkEveryItemRead) {
    open("30001");
    tap(0); // the image row only reloads
    EXPECT_EQ(app.nav->topViewController(), topic);

    tap(2); // article with a share entry
    auto browser = std::dynamic_pointer_cast<WebViewController>(app.nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, app.peer.webBaseUrl() + "/pages/news/10401.html");
    EXPECT_EQ(browser->favorInfo()->fId, "10401");
    EXPECT_EQ(browser->favorInfo()->shareTitle, "雨雪天气乘车请走防滑通道");
    app.pop();

    tap(4); // gallery
    auto gallery = std::dynamic_pointer_cast<PictureListController>(app.nav->topViewController());
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->pId, "20015");
    EXPECT_EQ(gallery->favorInfo->subType, "1");
    app.pop();

    // Advert 90021: the creative its row shows opens, under that creative's advert id.
    ASSERT_TRUE(shownCell(5));
    const int creative = NewsRig::shownCreative({0, 5});
    ASSERT_GE(creative, 0) << platform::Inspector::screenText();
    // The creative's index counts from 0 and the peer's names from 1: index 0 stands for page
    // ad0002-1 and advert id ADV3001.
    const std::string n = std::to_string(creative + 1);
    const std::string jump = app.peer.webBaseUrl() + "/pages/ad/ad0002-" + n + ".html",
                      advertId = "ADV300" + n;
    tap(5);
    auto advert = std::dynamic_pointer_cast<WebViewController>(app.nav->topViewController());
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->url, jump);
    EXPECT_EQ(advert->favorInfo()->fId, advertId);
    app.pop();

    tap(6); // nested topic
    auto nested = std::dynamic_pointer_cast<SpecialController>(app.nav->topViewController());
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->newsId, "30002");
    app.pop();

    // One item of each kind tapped above. The advert is marked under its item id 90021, not under
    // the id of the creative that opened.
    for (const char* id : {"10401", "20015", "90021", "30002"})
        EXPECT_TRUE(SpecialController::isRead(id)) << id;
    auto read = std::dynamic_pointer_cast<NewsCell>(shownCell(2));
    EXPECT_EQ(read->title->textColor(), platform::Color::rgb(128, 128, 128));
}

TEST_F(SpecialControllerTest, AnAdvertWithoutCreativeOrAnArticleWithoutAddressOpensNothingButIsRead) {
    // Type "9" makes the item an advert although its template is that of an ordinary article.
    json advert = article("90", "0");
    advert["type"] = "9";
    app.peer.script("IF00041001", peer::Script::body({{"imgUrl", ""},
                                                      {"summary", ""},
                                                      {"newsListCount", "2"},
                                                      {"newsList", {advert, article("91", "1")}}}));
    open("1");
    // Image and summary are both empty, so there are no header rows and the items sit in rows 0
    // and 1.
    tap(0);
    tap(1);
    // Had either tap opened something, another controller would be on top.
    EXPECT_EQ(app.nav->topViewController(), topic);
    EXPECT_TRUE(SpecialController::isRead("90"));
    EXPECT_TRUE(SpecialController::isRead("91"));
    auto lighter = shownCell(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsCell>(lighter));
    auto title = labelIn(*lighter, "标题91");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->textColor(), platform::Color::rgb(153, 153, 153)); // template "1" reads lighter
}

TEST_F(SpecialControllerTest, RowHeightsFollowTheScreensPixelWidth) {
    std::string post(199, 'x');
    // One Chinese character and 199 letters are 200 units but 202 bytes in UTF-8, so a cut by
    // bytes would lose the end. The "尾" added in the reply is unit 201 and must not show.
    post = "一" + post; // 200 units: whole
    app.peer.script(
        "IF00041001",
        peer::Script::body({{"imgUrl", ""},
                            {"summary", ""},
                            {"newsListCount", "2"},
                            {"newsList",
                             {article("1", "3", "", {"http://127.0.0.1:1/a.jpg", "http://127.0.0.1:1/b.jpg"}),
                              article("2", "5", post + "尾")}}})
            .always());
    // The widths in pixels are 320 x 2 = 640 and 414 x 3 = 1242. On the first the row ends 5
    // points above the bottom of the first picture, on the second 16 points below it.
    struct Case {
        double points, scale;
        double delta; // row height against the bottom of the first picture
    } cases[] = {{320, 2, -5}, {414, 3, 16}};
    for (const auto& c : cases) {
        // The size is set before the page opens, so the rows are measured for this screen from the
        // start. The scripted reply is kept for both rounds.
        platform::Screen::main().setSize({c.points, 568}, c.scale);
        open("1");
        auto triple = shownCell(0);
        ASSERT_TRUE(std::dynamic_pointer_cast<NewsCell>(triple));
        auto firstPicture = shownIn(*triple, "newsPicture1");
        ASSERT_TRUE(firstPicture);
        EXPECT_DOUBLE_EQ(triple->frame().height(), firstPicture->frame().maxY() + c.delta) << c.points;
        EXPECT_TRUE(shownIn(*triple, "newsPicture2"));
        auto text = shownCell(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<NewsCell>(text));
        EXPECT_TRUE(labelIn(*text, post)) << "cut at 200, nothing appended";
        auto tag = shownIn(*text, "newsTag");
        ASSERT_TRUE(tag);
        // The text row closes 8 points under its tag at both screen sizes.
        EXPECT_DOUBLE_EQ(text->frame().height(), tag->frame().maxY() + 8);
        app.pop();
    }
}

TEST_F(SpecialControllerTest, ANextPageAnsweringAfterAPullEndsItsOwnSpinner) {
    open("30001");
    // The next page is still out when the pull asks for the first page; the pull answers first.
    app.peer.hold("IF00041001");
    ASSERT_TRUE(pullUp(list()));
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    platform::Inspector::drag(list(), {0, -80});
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    // The newest held answer belongs to the pull, so the first page overtakes the next page asked
    // before it.
    ASSERT_TRUE(app.peer.releaseOne("IF00041001", peer::Peer::Pick::Newest));
    // Two recorded answers, the opening one and the pull's, show that the pull's answer is out
    // before the older one is let go.
    ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00041001").size() == 2; }));
    ASSERT_TRUE(app.peer.releaseOne("IF00041001"));
    // Ends the holding, otherwise the pull at the end of the test would never be answered.
    app.peer.release("IF00041001");
    ASSERT_TRUE(waitForReplies(3));
    // Recorded as answered: the pull's first page, then the late next page.
    EXPECT_EQ(app.peer.requests("IF00041001")[1].body["start"], "");
    EXPECT_EQ(app.peer.requests("IF00041001")[2].body["start"], "30002");
    // The next page of the list the pull replaced does not follow on; both spinners end.
    EXPECT_FALSE(showsLoading(*list()));
    // 7 rows and not 12: the five items of the late page were not appended.
    EXPECT_EQ(rows(), 2 + 5);
    auto first = shownCell(2);
    ASSERT_TRUE(first);
    EXPECT_TRUE(labelIn(*first, "雨雪天气乘车请走防滑通道")) << "the pull's first page, item 10401 first";
    // Later pulls are heard.
    platform::Inspector::drag(list(), {0, -80});
    ASSERT_TRUE(waitForReplies(4));
    EXPECT_EQ(rows(), 2 + 5);
}

TEST_F(SpecialControllerTest, TheSummaryWrapsWithinTheScreenAndTheLastRowCanBeReached) {
    open("30001");
    double width = platform::Screen::main().bounds().width();
    auto summary = std::dynamic_pointer_cast<platform::Label>(
        platform::Inspector::findText("入冬以来雨雪天气增多，站台湿滑，请乘客朋友们注意出行安全。本专题汇总了"
                                      "冬季乘车的注意事项与服务信息。"));
    ASSERT_TRUE(summary);
    auto onScreen = summary->convertRect_toView(summary->bounds(), nullptr);
    EXPECT_LE(onScreen.maxX(), width - 8);
    EXPECT_GT(onScreen.height(), 2 * 13); // more than one line
    // The table ends where the screen's view ends, under the bar and above the window's edge.
    auto table = list()->convertRect_toView(list()->bounds(), nullptr);
    auto page = topic->view()->convertRect_toView(topic->view()->bounds(), nullptr);
    // With both rectangles converted the same way, equality means the table fills the page
    // exactly. A taller table would leave its last row below the edge, where no scrolling reaches
    // it.
    EXPECT_EQ(table, page);
    EXPECT_LE(table.maxY(), app.window->bounds().height());
}

TEST_F(SpecialControllerTest, TextPostsAreDrawnDark) {
    app.peer.script(
        "IF00041001",
        peer::Script::body({{"imgUrl", ""},
                            {"summary", ""},
                            {"newsListCount", "1"},
                            {"newsList", {article("1", "5", "地铁里的一天：早高峰的站台与晚归的列车")}}}));
    open("1");
    app.advanceHalfSecond();
    auto text = platform::Inspector::findText("地铁里的一天：早高峰的站台与晚归的列车");
    ASSERT_TRUE(text);
    auto area = text->convertRect_toView(text->bounds(), nullptr);
    auto shot = platform::ViewRenderer::render(*app.window);
    // Starts at white and keeps the darkest pixel of the text's area, since the background and the
    // smoothed edges of the letters are lighter than the ink itself.
    int darkest = 255;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            auto pixel = shot->pixelAt(x, y);
            // A pixel counts by its brightest channel, so a strong colour does not pass for dark.
            // A channel of 0.2 gives 51, well under the limit of 80, while a grey of 153 would
            // fail.
            darkest =
                std::min(darkest, int(std::lround(std::max({pixel.red, pixel.green, pixel.blue}) * 255)));
        }
    EXPECT_LE(darkest, 80); // RGB(51, 51, 51) as on the news tab, not the light grey of a caption
}

TEST_F(SpecialControllerTest, AFailureKeepsTheListAndBackCancelsWithoutAToast) {
    open("30001");
    app.peer.script("IF00041001", peer::Script::rejection("04002", "专题不存在"));
    ASSERT_TRUE(pullDown(list()));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_TRUE(app.shows("专题不存在"));
    // The rejected reload leaves the first page in place: two header rows and five items.
    EXPECT_EQ(rows(), 7);

    // A different message from the first rejection, so that its toast cannot be mistaken for the
    // earlier one.
    app.peer.script("IF00041001", peer::Script::rejection("04002", "稍后再试"));
    app.peer.hold("IF00041001");
    ASSERT_TRUE(pullDown(list()));
    // The request must have reached the peer before the back button is tapped; otherwise there
    // would be nothing under way to cancel.
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.peer.release("IF00041001");
    EXPECT_TRUE(app.env.runUntilIdle()); // the cancelled request never answers
    app.advanceHalfSecond();
    EXPECT_FALSE(app.shows("稍后再试"));
    EXPECT_NE(app.nav->topViewController(), topic);
}

} // namespace
} // namespace veltrox::test
