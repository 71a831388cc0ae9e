// Long channel lists on the news tab: text posts measured as they come into view and once only,
// long posts as high as the text they draw, and read marks kept while the tab shows.
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/NewsCell.h"

#include "platform/graphics/PangoTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <atomic>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// The bundle's measurer, counting the measurements of text-post content (16 points, spacing 5).
class CountingMeasurer : public platform::TextMeasurer {
public:
    platform::Size measure(const std::string& text, const platform::Font& font, double maxWidth,
                           int numberOfLines, double lineSpacing) const override {
        if (font.size == NewsRow::kTextPostFont && lineSpacing == NewsRow::kTextPostLineSpacing) ++posts;
        return real.measure(text, font, maxWidth, numberOfLines, lineSpacing);
    }
    double lineHeight(const platform::Font& font) const override { return real.lineHeight(font); }

    mutable std::atomic<int> posts{0};

private:
    platform::PangoTextMeasurer real;
};

json textPost(int i, const std::string& content) {
    return newsItem(std::to_string(70000 + i), "5", "", content, "读者来稿");
}

class NewsTextPostsTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }
    void postChannel(int count, const std::function<std::string(int)>& content) {
        json items = json::array();
        for (int i = 0; i < count; ++i)
            items.push_back(textPost(i, content(i)));
        rig.scriptChannel(items);
    }
    std::shared_ptr<NewsCell> shownPost(int i) {
        return std::dynamic_pointer_cast<NewsCell>(rig.shownRow(i));
    }

    NewsRig rig;
};

TEST_F(NewsTextPostsTest, PostsAreMeasuredAsTheyComeIntoViewAndOnlyOnce) {
    constexpr int count = 400;
    postChannel(count, [](int i) {
        std::string text = "第" + std::to_string(i) + "条：";
        for (int n = 0; n <= i % 7; ++n)
            text += "末班车延长到零点，周末换乘站增开临时通道。";
        return text;
    });
    auto measurer = std::make_shared<CountingMeasurer>();
    platform::TextMeasurer::setCurrent(measurer);
    rig.showNews();
    auto t = rig.table(0);
    ASSERT_EQ(t->numberOfRowsInSection(1), count);
    int first = measurer->posts;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 30); // the posts on the first screen, not the whole list

    // Scrolled through to the end and back: each post measured when it first shows, then kept.
    auto through = [&] {
        for (double y = 0; y < t->contentSize().height; y += 200)
            t->setContentOffset({0, y});
        for (double y = t->contentSize().height; y >= 0; y -= 200)
            t->setContentOffset({0, y});
    };
    through();
    int once = measurer->posts;
    EXPECT_LE(once, count + first);
    through();
    EXPECT_EQ(measurer->posts, once);

    // What was measured is what the table lays out.
    for (int row : {0, 17, count / 2, count - 1}) {
        auto post = shownPost(row);
        ASSERT_TRUE(post) << row;
        EXPECT_DOUBLE_EQ(t->rectForRowAtIndexPath({1, row}).height(),
                         rig.list(0).newsList[size_t(row)].cellHeight)
            << row;
    }
}

TEST_F(NewsTextPostsTest, ALongPostIsAsHighAsTheCutTextItDraws) {
    std::string longText;
    for (int n = 0; n < 30; ++n)
        longText += "末班车延长到零点。"; // 270 units: cut to 199 and "..."
    postChannel(2, [&](int i) { return i == 0 ? std::string("今晚末班车延长。") : longText; });
    rig.showNews();
    auto shortPost = shownPost(0);
    auto longPost = shownPost(1);
    ASSERT_TRUE(shortPost && longPost);
    EXPECT_TRUE(labelIn(*longPost, longText.substr(0, 199 * 3) + "...")) << "cut to 199 and \"...\"";
    // As on a short post, the row ends just under the author line: no blank band of uncut text.
    auto under = [&](const std::shared_ptr<NewsCell>& post, int row) {
        auto author = labelIn(*post, "读者来稿");
        EXPECT_TRUE(author) << row;
        return rig.table(0)->rectForRowAtIndexPath({1, row}).height() - (author ? author->frame().maxY() : 0);
    };
    EXPECT_DOUBLE_EQ(under(longPost, 1), under(shortPost, 0));
    EXPECT_LT(under(longPost, 1), 30);
}

TEST_F(NewsTextPostsTest, ReadMarksAreKeptWhileTheTabShowsAndAskedAgainWhenItComesBack) {
    postChannel(40, [](int i) { return "第" + std::to_string(i) + "条：今晚末班车延长。"; });
    rig.showNews();
    // The screen line of post 0: shown, and whether it is marked read.
    auto line = [] {
        auto screen = platform::Inspector::screenText();
        auto at = screen.find("第0条：今晚末班车延长。");
        if (at == std::string::npos) return std::string();
        auto start = screen.rfind('\n', at);
        auto end = screen.find('\n', at);
        return screen.substr(start == std::string::npos ? 0 : start + 1,
                             (end == std::string::npos ? screen.size() : end) - (start + 1));
    };
    auto t = rig.table(0);
    auto awayAndBack = [&] {
        t->setContentOffset({0, t->contentSize().height - t->bounds().height()});
        t->setContentOffset({0, 0});
    };
    ASSERT_FALSE(line().empty());
    EXPECT_EQ(line().find("(read)"), std::string::npos);
    // Marked read behind the tab's back (as another screen does): rows coming back into view do not
    // ask the database again.
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.insertReaded("70000");
    db.closeDataBase();
    awayAndBack();
    ASSERT_FALSE(line().empty());
    EXPECT_EQ(line().find("(read)"), std::string::npos) << line();

    // Back from another screen, the marks are asked again.
    rig.app.push(platform::ViewController::create());
    rig.app.pop();
    awayAndBack();
    EXPECT_NE(line().find("(read)"), std::string::npos) << line();
}

} // namespace
} // namespace veltrox::test
