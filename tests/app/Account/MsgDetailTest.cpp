#include "tests/apphelp/AppUnderTest.h"

#include "Account/MsgDetailController.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/MsgListController.h"

#include "platform/foundation/Dates.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace veltrox::test {
namespace {

class MsgDetailTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    std::string at(double secondsAgo) const {
        return platform::Dates::format(app.env.now() - secondsAgo, "yyyy-MM-dd HH:mm:ss");
    }
    // Seconds since today's midnight on the test clock.
    double sinceMidnight() const {
        auto midnight =
            platform::Dates::parse(platform::Dates::format(app.env.now(), "yyyy-MM-dd"), "yyyy-MM-dd");
        return app.env.now() - *midnight;
    }
    static std::shared_ptr<platform::Label> label(const std::string& id) {
        return std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId(id));
    }
    // Stores a message received ten minutes ago, marks it read as the message centre does before it
    // opens the detail, and shows the detail of it; the stored message.
    PushInfo open(const std::string& title, const std::string& text) {
        auto& db = SQLiteUtil::sharedInstance();
        EXPECT_TRUE(db.openDataBase());
        db.insertPushInfo({"", text, "false", title, at(600), app.account});
        auto stored = db.getPushInfo();
        EXPECT_EQ(stored.size(), 1u);
        if (stored.empty()) return {};
        db.updateReadPush(stored[0].pId);
        db.closeDataBase();
        app.showInTab(platform::ViewController::create());
        auto detail = MsgDetailController::create();
        detail->pushInfo = stored[0];
        app.nav->pushViewController(detail, false);
        app.window->layoutIfNeeded();
        return stored[0];
    }
    static std::string marks() {
        std::string lines;
        for (const auto& mark : platform::Inspector::marks())
            lines += mark.line() + "\n";
        return lines;
    }

    AppUnderTest app;
};

TEST_F(MsgDetailTest, RelativeTimeTexts) {
    const double today = sinceMidnight();
    ASSERT_GT(today, 3 * 3600.0) << "the fixture's clock should stand later in the day";
    struct Case {
        double ago;
        std::string text;
    };
    const Case cases[] = {
        {30, "刚刚"},
        {600, "10分钟前"},
        {59 * 60 + 40, "60分钟前"}, // rounded to the nearest minute
        {90 * 60, "2小时前"},
        {today + 60, platform::Dates::format(app.env.now() - today - 60, "MM-dd HH:mm")}, // yesterday
        {-3600, platform::Dates::format(app.env.now() + 3600, "MM-dd HH:mm")},            // in the future
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsgDetailController::timeStrBeforeNowWithDateStr(at(c.ago)), c.text) << c.ago;
    EXPECT_EQ(MsgDetailController::timeStrBeforeNowWithDateStr("not a date"),
              MsgListController::timeStrBeforeNowWithDateStr("not a date"));
}

TEST_F(MsgDetailTest, ShowsTheMessageAndSizesTheTextAfterAFifthOfASecond) {
    const PushInfo stored = open("线路调整", "第一行\n第二行\n第三行");
    auto title = label("msgTitle"), content = label("msgContent"), date = label("pushDate");
    ASSERT_TRUE(title && content && date);
    EXPECT_EQ(title->attributedText()->text, "线路调整");
    EXPECT_EQ(content->attributedText()->lineSpacing, 20);
    EXPECT_EQ(date->text(), "时间：10分钟前");
    const double before = content->frame().size.height;
    app.env.advance(0.19);
    EXPECT_EQ(content->frame().size.height, before);
    app.env.advance(0.02);
    EXPECT_GT(content->frame().size.height, before);

    // The detail itself leaves the message as the centre left it: read.
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    auto after = db.getPushInfo();
    db.closeDataBase();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].isread, "true");
    EXPECT_EQ(after[0].massage, stored.massage);
}

// A message longer than the screen is read to its end: the page scrolls, nothing of it is cut, and
// scrolled down it shows the text's last line inside the page. A long title takes its lines and
// pushes the time and the text down.
TEST_F(MsgDetailTest, AMessageOfFortyLinesScrollsToItsLastLine) {
    std::string text = "第1行：列车运行调整通知";
    for (int line = 2; line <= 40; ++line)
        text += "\n第" + std::to_string(line) + "行：列车运行调整通知";
    const std::string title = "关于春节期间地铁各线路运营时间调整及末班车延长的通知";
    open(title, text);
    app.env.advance(0.2);
    app.window->layoutIfNeeded();
    auto content = label("msgContent");
    ASSERT_TRUE(content);
    EXPECT_EQ(marks(), "");
    EXPECT_GT(label("pushDate")->frame().minY(), label("msgTitle")->frame().maxY());

    std::shared_ptr<platform::ScrollView> page;
    for (auto view = content->superview(); view && !page; view = view->superview())
        page = std::dynamic_pointer_cast<platform::ScrollView>(view);
    ASSERT_TRUE(page) << "the text does not scroll";
    platform::Inspector::drag(page, page->maximumOffset());
    app.env.advance(1.0);
    EXPECT_EQ(marks(), "");
    const platform::Rect shown = page->convertRect_toView(page->bounds(), nullptr);
    const platform::Rect end = content->convertRect_toView(content->bounds(), nullptr);
    EXPECT_GT(end.maxY(), shown.minY() + shown.height() / 2) << "scrolled to the end";
    EXPECT_LE(end.maxY(), shown.maxY()) << "the last line shows";
    EXPECT_LE(shown.maxY(), app.window->bounds().maxY());
}

} // namespace
} // namespace veltrox::test
