#include "News/NewsRow.h"
#include "Model/ModelFill.h"
#include "News/NewsAdRotation.h"
#include "News/NewsCell.h"
#include "News/NewsTopScrollView.h"
#include "News/TextPostRow.h"

#include "platform/foundation/Text.h"
#include "platform/graphics/FixedAdvanceTextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace veltrox {
namespace {

using Template = NewsRow::Template;

NewsInfo item(std::string templateCode, std::string content = {}, std::string type = "0") {
    NewsInfo news;
    news.newsId = "n1";
    news.type = std::move(type);
    news.newsTemplate = std::move(templateCode);
    news.content = std::move(content);
    return news;
}

TEST(NewsRow, TemplateCodesPickTheirCellsByExactText) {
    const std::pair<const char*, Template> cases[] = {
        {"1", Template::Cell1},  {"0", Template::Cell2},  {"3", Template::Cell3}, {"2", Template::Cell4},
        {"4", Template::Cell5},  {"5", Template::Cell6},  {"7", Template::Cell2}, {"", Template::Cell2},
        {"05", Template::Cell2}, {" 1", Template::Cell2},
    };
    for (auto [code, kind] : cases)
        EXPECT_EQ(NewsRow::templateOf(code), kind) << "template \"" << code << "\"";
    EXPECT_EQ(NewsRow::reuseIdentifier(Template::Cell6), "newsCell6");
}

TEST(NewsRow, HeightsFollowEachTemplateAtTheScreenWidth) {
    // Heights in points on a 375-point-wide screen.
    struct Case {
        NewsInfo news;
        double height;
    } cases[] = {
        {item("1"), 79},
        {item("0"), 93},
        {item("7"), 93},
        {item(""), 93},
        {item("3"), 140.22}, // three pictures a row: (375 - 29) / 3 wide at 115:77, under 63 of text
        {item("2"), 152.75}, // one wide picture at 36:9
        {item("2", "摘要"), 182.75},
        {item("4"), 303}, // one large picture at 359:240
        {item("4", "摘要"), 333},
        // A topic or gallery draws by its template like an article; only an advert row differs.
        {item("1", "", "2"), 79},
        {item("1", "", "9"), 106},
    };
    for (auto& c : cases)
        EXPECT_NEAR(NewsRow::height(c.news, 375), c.height, 0.01)
            << "template \"" << c.news.newsTemplate << "\" type " << c.news.type;
    // The advert row keeps its 375:106 shape on a wider screen.
    EXPECT_NEAR(NewsRow::height(item("1", "", "9"), 414), 117.02, 0.01);
}

TEST(NewsRow, TextPostHeightComesFromItsTextAndTheScaledPicture) {
    platform::test::TestEnvironment env; // puts the default measurer back
    // Fixed advances: a CJK character of the 16-point text is 16 wide, a line 19.2 high, 5 between lines.
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedAdvanceTextMeasurer>());
    auto post = item("5", "地铁里的一天");
    EXPECT_EQ(NewsRow::textPostTextHeight(post.content, 375), 20); // one line, rounded up
    EXPECT_EQ(NewsRow::height(post, 375), 71);                     // the text, the tag row and the margins
    // With a 600 x 300 picture shown 359 wide (179.5 high) and the author row instead of the tag.
    post.imgList = {"http://img/1.jpg"};
    EXPECT_EQ(NewsRow::height(post, 375, 179.5), 246.5);
    // 25 characters take two lines of 22 at most (359 points): 2 x 19.2 + 5, rounded up.
    std::string twoLines;
    for (int i = 0; i < 25; ++i)
        twoLines += "字";
    EXPECT_EQ(NewsRow::textPostTextHeight(twoLines, 375), 44);
    EXPECT_EQ(NewsRow::height(item("5", twoLines), 375), 95);
}

TEST(NewsRow, TextPostCutKeepsTwoHundredUnitsAndNeverSplitsACharacter) {
    std::string exact;
    for (int i = 0; i < 200; ++i)
        exact += "字";
    std::string kept = exact;
    EXPECT_FALSE(NewsRow::cutTextPost(kept));
    EXPECT_EQ(kept, exact);

    std::string longer = exact + "多";
    ASSERT_TRUE(NewsRow::cutTextPost(longer));
    EXPECT_EQ(platform::Text::utf16Length(longer), 199u + 3);
    EXPECT_EQ(longer.substr(longer.size() - 3), "...");
    // Cut again, the cut text stays as it is.
    std::string again = longer;
    NewsRow::cutTextPost(again);
    EXPECT_EQ(again, longer);

    // An emoji (two UTF-16 units) across the cut is left out whole.
    std::string emoji = std::string(198, 'a') + "😀" + std::string(10, 'b');
    ASSERT_TRUE(NewsRow::cutTextPost(emoji));
    EXPECT_EQ(emoji, std::string(198, 'a') + "...");
}

// The three lists agree on the template and the tag, and differ where their rows are drawn their
// own way: a topic cuts a post without a mark and greys a read template "1" title lighter.
TEST(NewsRow, EachListCutsTextPostsAndColoursReadTitlesItsOwnWay) {
    using List = NewsRow::List;
    std::string exact;
    for (int i = 0; i < 200; ++i)
        exact += "字";
    const std::string longer = exact + "多";
    const std::string marked = platform::Text::prefixUtf16(exact, 199) + "...";
    struct Case {
        List list;
        std::string cut;
    };
    for (const Case& c :
         {Case{List::Channel, marked}, Case{List::Search, marked}, Case{List::Topic, exact}}) {
        SCOPED_TRACE(static_cast<int>(c.list));
        std::string kept = exact, cut = longer;
        EXPECT_FALSE(NewsRow::cutTextPost(kept, c.list));
        EXPECT_EQ(kept, exact);
        EXPECT_TRUE(NewsRow::cutTextPost(cut, c.list));
        EXPECT_EQ(cut, c.cut);
        std::string again = cut;
        NewsRow::cutTextPost(again, c.list);
        EXPECT_EQ(again, c.cut);
    }

    const auto unread = platform::Color::rgb(51, 51, 51), read = platform::Color::rgb(128, 128, 128),
               lighter = platform::Color::rgb(153, 153, 153);
    struct Colour {
        List list;
        Template kind;
        bool isRead;
        platform::Color colour;
    };
    const Colour colours[] = {
        {List::Channel, Template::Cell1, true, read},    {List::Channel, Template::Cell2, true, read},
        {List::Channel, Template::Cell1, false, unread}, {List::Topic, Template::Cell1, true, lighter},
        {List::Topic, Template::Cell4, true, read},      {List::Topic, Template::Cell1, false, unread},
        {List::Search, Template::Cell1, false, unread},
    };
    for (const Colour& c : colours)
        EXPECT_EQ(NewsRow::titleColor(c.isRead, c.kind, c.list), c.colour)
            << "list " << static_cast<int>(c.list) << " template " << static_cast<int>(c.kind) << " read "
            << c.isRead;

    EXPECT_EQ(NewsRow::tagWidth(""), 0);
    EXPECT_EQ(NewsRow::tagWidth("热门"), 26);
    EXPECT_EQ(NewsRow::tagWidth("😀"), 26); // two UTF-16 units
    EXPECT_EQ(NewsRow::pictureHeight(375, {718, 359}), 179.5);
    EXPECT_EQ(NewsRow::pictureHeight(375, {0, 359}), 0);
}

// One filling for a text post on every list: the content as the list draws it, the tag and its width,
// no picture for an item without one (also in a cell that showed one before).
TEST(TextPostRow, FillsAPostWithoutPictureAsEachListDrawsIt) {
    using List = NewsRow::List;
    std::string content;
    for (int i = 0; i < 201; ++i)
        content += "字";
    NewsInfo post = item("5", content);
    post.author = "地铁小编";
    post.label = "活动";
    struct Case {
        List list;
        bool read;
        std::string shown;
        platform::Color colour;
    };
    const std::string marked = platform::Text::prefixUtf16(content, 199) + "...";
    const Case cases[] = {
        {List::Channel, true, marked, platform::Color::rgb(128, 128, 128)},
        {List::Channel, false, marked, platform::Color::rgb(51, 51, 51)},
        {List::Topic, true, platform::Text::prefixUtf16(content, 200), platform::Color::rgb(51, 51, 51)},
        {List::Search, false, marked, platform::Color::rgb(51, 51, 51)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        auto cell = NewsCell::create(Template::Cell6);
        cell->imgHeight->setConstant(120); // as a reused cell that showed a picture
        cell->imgToContent->setConstant(8);
        cell->content->setTextColor(platform::Color::rgb(51, 51, 51));
        TextPostRow::Drawn drawn(c.list, 375);
        drawn.read = c.read;
        if (c.list == List::Search) drawn.painted = platform::AttributedString(marked);
        EXPECT_EQ(TextPostRow::fill(*cell, post, drawn, {}), 0);
        EXPECT_EQ(cell->content->text(), c.shown);
        EXPECT_EQ(cell->content->textColor(), c.colour);
        EXPECT_EQ(cell->author->text(), "地铁小编");
        EXPECT_EQ(cell->newsTag->text(), "活动");
        EXPECT_EQ(cell->newsTagWidth->constant(), 26);
        EXPECT_TRUE(cell->image->isHidden());
        EXPECT_EQ(cell->imgHeight->constant(), 0);
        EXPECT_EQ(cell->imgToContent->constant(), 0);
    }
    EXPECT_EQ(post.content, content); // the item is cut by the lists that keep the cut, not here
}

TEST(NewsRow, TagColoursByLabel) {
    auto tag = platform::Label::create();
    NewsRow::applyTag(*tag, "活动");
    EXPECT_EQ(tag->textColor(), platform::Color::rgb(244, 73, 82));
    EXPECT_EQ(tag->borderColor(), platform::Color::rgb(244, 73, 82));
    EXPECT_EQ(tag->cornerRadius(), 3);
    EXPECT_EQ(tag->borderWidth(), 0.5);
    NewsRow::applyTag(*tag, "专题");
    EXPECT_EQ(tag->textColor(), platform::Color::rgb(244, 73, 82));
    NewsRow::applyTag(*tag, "热门");
    EXPECT_EQ(tag->textColor(), platform::Color::rgb(57, 180, 74));
    EXPECT_EQ(tag->text(), "热门");
    NewsRow::applyTag(*tag, "");
    EXPECT_EQ(tag->text(), "");
    EXPECT_EQ(tag->borderColor(), platform::Color::clear());
}

TEST(NewsTopScrollView, ButtonWidthIsTheWholePointsOfTheNameIn18PointsPlus15) {
    platform::test::TestEnvironment env; // puts the default measurer back
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedAdvanceTextMeasurer>());
    // Fixed advances: a CJK character is as wide as the font is high.
    EXPECT_EQ(NewsTopScrollView::buttonWidth("头条"), 36 + 15);
    EXPECT_EQ(NewsTopScrollView::buttonWidth("出行指南"), 72 + 15);
}

NewsInfo advert(std::string plan) {
    return ModelFill::make<NewsInfo>(nlohmann::json{{"id", "ad1"},
                                                    {"type", "9"},
                                                    {"plan", std::move(plan)},
                                                    {"url", {"http://j/0", "http://j/1", "http://j/2"}},
                                                    {"img", {"http://i/0", "http://i/1", "http://i/2"}},
                                                    {"advId", {"A0", "A1"}}});
}

TEST(NewsAdRotation, StartsAnywhereInThePlanThenStepsAtEveryDrawing) {
    for (int run = 0; run < 8; ++run) {
        NewsAdRotation::Table table;
        auto news = advert("2,0");
        auto first = NewsAdRotation::draw(table, news);
        ASSERT_TRUE(first);
        ASSERT_TRUE(first->creative == 2 || first->creative == 0);
        size_t other = first->creative == 2 ? 0 : 2;
        EXPECT_EQ(NewsAdRotation::draw(table, news)->creative, other);
        EXPECT_EQ(NewsAdRotation::draw(table, news)->creative, first->creative);
    }
}

TEST(NewsAdRotation, ANegativePlanEntryDrawsTheRowEmptyAndPassesOn) {
    NewsAdRotation::Table table;
    auto news = advert("-1,2");
    std::vector<std::optional<size_t>> drawn;
    for (int i = 0; i < 4; ++i) {
        auto shown = NewsAdRotation::draw(table, news);
        drawn.push_back(shown ? std::optional(shown->creative) : std::nullopt);
    }
    // Whichever entry the rotation starts at, the row alternates between empty and creative 2.
    EXPECT_EQ(drawn[0], drawn[2]);
    EXPECT_EQ(drawn[1], drawn[3]);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_TRUE(drawn[0] == size_t(2) || drawn[1] == size_t(2));
}

TEST(NewsAdRotation, ShowsOnlyWhatTheItemsListsHold) {
    NewsAdRotation::Table table;
    auto news = advert("2");
    auto shown = NewsAdRotation::draw(table, news);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->image, "http://i/2");
    EXPECT_EQ(shown->jumpUrl, "http://j/2");
    EXPECT_FALSE(shown->hasAdvId); // no advert id at position 2

    auto beyond = advert("5");
    table.clear();
    shown = NewsAdRotation::draw(table, beyond);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->image, "");
    EXPECT_FALSE(shown->hasJumpUrl);

    auto empty = advert("");
    table.clear();
    EXPECT_FALSE(NewsAdRotation::draw(table, empty));
    EXPECT_EQ(table.at("ad1").index, -1);
}

} // namespace
} // namespace veltrox
