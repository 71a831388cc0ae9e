#include "tests/apphelp/AppUnderTest.h"

#include "Account/MsgDetailController.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/MsgListController.h"

#include "platform/foundation/Dates.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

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
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.insertPushInfo({"", "第一行\n第二行\n第三行", "false", "线路调整", at(600), app.account});
    auto stored = db.getPushInfo();
    ASSERT_EQ(stored.size(), 1u);
    // The message centre marks the message read before it opens the detail.
    db.updateReadPush(stored[0].pId);
    db.closeDataBase();

    app.showInTab(platform::ViewController::create());
    auto detail = MsgDetailController::create();
    detail->pushInfo = stored[0];
    app.nav->pushViewController(detail, false);
    app.window->layoutIfNeeded();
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
    ASSERT_TRUE(db.openDataBase());
    auto after = db.getPushInfo();
    db.closeDataBase();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].isread, "true");
    EXPECT_EQ(after[0].massage, stored[0].massage);
}

} // namespace
} // namespace veltrox::test
