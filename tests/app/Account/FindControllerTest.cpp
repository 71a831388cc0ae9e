/*
 * Drives the discover tab as a user would and checks its rows, badges, shake tip, head photo and
 * nickname. The fixture starts the app; a test then prepares stored messages, defaults, the
 * profile or scripted answers, and shows the tab, since much of what it checks is settled on
 * appearing. Views are looked up again through the inspector after each change of page. Appearing
 * also opens the message database for a download, so the helpers wait until its use count is zero
 * before the rows are read.
 */
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ScreenPixels.h"

#include "Account/FindController.h"
#include "Account/FindMainCell.h"
#include "Account/PersonalCenterController.h"
#include "Account/ShakeTipsView.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/device/ImagePicker.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace veltrox::test {
namespace {

class FindControllerTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Preconditions such as stored messages and defaults must be in place before this call. The
    // checks are expectations because an assertion cannot be used in a function that returns a
    // value.
    std::shared_ptr<FindController> showFind() {
        find = platform::Storyboard::named("Main")->instantiate<FindController>("findController");
        EXPECT_TRUE(find);
        app.showInTab(find);
        // The appearance keeps the database open until the message download has ended.
        EXPECT_TRUE(app.waitFor([] { return SQLiteUtil::sharedInstance().useCount() == 0; }));
        // Lays the window out at once, so that rows and frames can be read without playing more
        // time.
        app.window->layoutIfNeeded();
        return find;
    }
    // The shake tip shows on the first visit and takes the first tap anywhere, as it does for a user.
    void closeShakeTip() {
        // Fails the test when no tip is up, so call it once, after a first visit. Tests that set
        // "first_find" to "1" beforehand must not call it.
        ASSERT_TRUE(platform::Inspector::tapText("摇一摇手机，即可截图反馈问题"));
        app.advanceHalfSecond();
    }
    // The list of rows, the head and the nickname as the tab shows them.
    static std::shared_ptr<platform::TableView> list() {
        // Gives nullptr when the view is absent or of another type, so callers assert on it before
        // use.
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("findRows"));
    }
    // The profile page uses the id "headImg" too, but for an image view. There the cast to a
    // button fails and this gives nullptr.
    static std::shared_ptr<platform::Button> head() {
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("headImg"));
    }
    static std::string nickname() {
        auto label = std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId("nicknameLabel"));
        return label ? label->text() : "<no nickname>";
    }
    std::shared_ptr<platform::TableViewCell> row(int section, int row) {
        auto table = list();
        return table ? table->cellForRowAtIndexPath({section, row}) : nullptr;
    }
    // Whether a row shows its red badge, and the number in it ("" for a dot).
    static bool showsBadge(const platform::View& row) { return idIn(row, "badge") != nullptr; }
    // Three outcomes are kept apart: no badge, a badge without text (""), and a badge with its
    // number.
    static std::string badgeNumber(const platform::View& row) {
        auto badge = idIn(row, "badge");
        if (!badge) return "<no badge>";
        auto texts = textsIn(*badge);
        return texts.empty() ? "" : *texts.begin();
    }
    // Stores a message as unread, then marks it read if `isread` is "true". That second step works
    // for the app's own account; for another user the flag has no effect and the message stays
    // unread.
    void storeMessage(const std::string& user, const std::string& isread) {
        auto& db = SQLiteUtil::sharedInstance();
        ASSERT_TRUE(db.openDataBase());
        db.insertPushInfoForUser({"", "内容", "false", "标题", "2026-12-14 08:00:00", user}, user);
        if (isread == "true") {
            // Takes the last listed row as the one just inserted, so it depends on the order in
            // which getPushInfo() lists them.
            auto rows = db.getPushInfo();
            if (!rows.empty() && user == app.account) db.updateReadPush(rows.back().pId);
        }
        // Balances the open above. A use left open would keep the count above zero, and showFind()
        // would wait in vain.
        db.closeDataBase();
    }
    // Covers the tab with a blank page and uncovers it, so its appearance code runs again on the
    // same controller.
    void reappear() {
        app.push(platform::ViewController::create());
        app.pop();
        EXPECT_TRUE(app.waitFor([] { return SQLiteUtil::sharedInstance().useCount() == 0; }));
        app.window->layoutIfNeeded();
    }
    // The user opens the profile from the head, takes `photo` with the camera and keeps the crop
    // as it stands; the profile page's head once the upload has been answered (none when the
    // page did not open).
    std::shared_ptr<platform::Image> uploadHeadOnTheProfile(const std::shared_ptr<platform::Image>& photo) {
        // Steps the test cannot go on without return nullptr when they fail, so callers assert on
        // the result.
        if (!head() || !platform::Inspector::tap(head())) return nullptr;
        app.advanceHalfSecond();
        if (!std::dynamic_pointer_cast<PersonalCenterController>(app.nav->topViewController()))
            return nullptr;
        // Read before the upload so that the wait below is for a new request: with none so far it
        // waits for the first, with one for the second.
        const size_t uploads = app.requestCount("IF00021008");
        platform::SimulatedImagePicker::setCameraAvailable(true);
        if (!platform::Inspector::tap(platform::Inspector::findId("headArea")) ||
            !platform::Inspector::tapText("拍照"))
            return nullptr;
        app.advanceHalfSecond();
        if (!platform::SimulatedImagePicker::takePhoto(photo)) return nullptr;
        app.advanceHalfSecond();
        if (!platform::Inspector::tapText("选取") || !app.waitForRequests("IF00021008", uploads + 1))
            return nullptr;
        // The wait above ends when the request has arrived; the page changes its photo only after
        // the answer, which is played out here.
        EXPECT_TRUE(app.env.runUntilIdle()); // the answer
        app.advanceHalfSecond();
        auto shown = std::dynamic_pointer_cast<platform::ImageView>(platform::Inspector::findId("headImg"));
        return shown ? shown->currentImage() : nullptr;
    }
    // Declared before `find`, so the controller reference is released before the app is torn down.
    AppUnderTest app;
    std::shared_ptr<FindController> find;
};

TEST_F(FindControllerTest, MessageRowCountsOnlyTheCurrentUsersUnreadMessages) {
    for (int i = 0; i < 3; ++i)
        storeMessage(app.account, "false");
    // One read message and two of another user join the three unread ones. A count that ignored
    // the read flag would show 4, one that ignored the user 5, and one that ignored both 6.
    storeMessage(app.account, "true");
    storeMessage("someone-else", "false");
    storeMessage("someone-else", "false");
    showFind();
    auto messages = row(0, 2);
    ASSERT_TRUE(messages);
    EXPECT_TRUE(labelIn(*messages, "消息"));
    EXPECT_TRUE(showsBadge(*messages));
    EXPECT_EQ(badgeNumber(*messages), "3");
}

TEST_F(FindControllerTest, NoUnreadMessageShowsNoBadgeAtAll) {
    storeMessage(app.account, "true");
    showFind();
    ASSERT_TRUE(row(0, 2));
    EXPECT_FALSE(showsBadge(*row(0, 2)));
}

TEST_F(FindControllerTest, DownloadedMessagesCountAfterTheDownload) {
    // No message is stored beforehand, so the 2 on the badge can come from these two entries
    // alone.
    app.peer.script(
        "IF00151002",
        peer::Script::body(
            {{"pushList",
              {{{"title", "通知"}, {"message", "站点维护"}, {"pushDate", "2026-12-14 08:00:00"}},
               {{"title", "通知"}, {"message", "新线开通"}, {"pushDate", "2026-12-14 08:05:00"}}}}})
            .always());
    showFind();
    // showFind() has already waited for the download to end, so the row is read after its badge
    // was updated.
    ASSERT_TRUE(row(0, 2));
    EXPECT_TRUE(showsBadge(*row(0, 2)));
    EXPECT_EQ(badgeNumber(*row(0, 2)), "2");
}

TEST_F(FindControllerTest, SettingsDotGoesOnceTheSettingsRowWasChosen) {
    // Set before the tab appears, because the dot is checked on its first showing.
    platform::UserDefaults::standard().setString("f_p_flg", "1");
    showFind();
    auto settings = row(1, 0);
    EXPECT_TRUE(labelIn(*settings, "设置"));
    EXPECT_TRUE(showsBadge(*settings));
    EXPECT_EQ(badgeNumber(*settings), ""); // a dot, no number

    // The tip would swallow the first tap, so it goes before a row is pressed.
    closeShakeTip();
    ASSERT_TRUE(list());
    ASSERT_TRUE(pressRow(*list(), {1, 0}));
    app.advanceHalfSecond();
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("f_p_flg"), "0");
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "setupController");
    app.pop();
    // The row is fetched anew: the cell held in `settings` dates from before the visit and need
    // not be the one now on show.
    EXPECT_FALSE(showsBadge(*row(1, 0)));
}

// The first row starts under the blue head, not half behind it.
TEST_F(FindControllerTest, TheFirstRowIsWhollyUnderTheHead) {
    showFind();
    auto head = platform::Inspector::findId("headImg");
    ASSERT_TRUE(head && head->superview());
    auto headBand = head->superview();
    // Both rectangles are converted to the same target, nullptr, so their edges can be compared
    // although the views have different parents. Half a point is allowed for rounding.
    double headBottom = headBand->convertRect_toView(headBand->bounds(), nullptr).maxY();
    auto first = row(0, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(platform::Inspector::findText("我的抽奖"));
    EXPECT_GE(first->convertRect_toView(first->bounds(), nullptr).minY(), headBottom - 0.5);
}

TEST_F(FindControllerTest, RowsOpenTheirScenesByTitle) {
    showFind();
    closeShakeTip();
    // Pairs of row index in the first section and the scene it must open.
    const std::pair<int, const char*> rows[] = {
        {0, "lotteryListController"}, {1, "myCollectionController"}, {2, "msgListController"}};
    for (auto [index, scene] : rows) {
        ASSERT_TRUE(list());
        // The list is looked up again on each pass, since the page opened before had covered it.
        ASSERT_TRUE(pressRow(*list(), {0, index}));
        app.advanceHalfSecond();
        EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), scene);
        app.pop();
    }
}

TEST_F(FindControllerTest, ShakeTipShowsOnceForThreeSecondsAndAllowsShaking) {
    // Turned on beforehand, so that the false expected below must come from showing the tab.
    app.delegate->isShake = true;
    showFind();
    EXPECT_FALSE(app.delegate->isShake);
    auto tip = platform::Inspector::find<ShakeTipsView>();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->shakeImg->animationForKey("shakeImage"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("first_find"), "1");

    app.env.advance(2.0); // the fixture already spent 0.5 s showing the tab
    EXPECT_TRUE(platform::Inspector::find<ShakeTipsView>());
    // The tip has now been up for 0.5 + 2.0 + 0.6 = 3.1 s, just past its three seconds; at the
    // check before it was 2.5 s.
    app.env.advance(0.6);
    EXPECT_FALSE(platform::Inspector::find<ShakeTipsView>());
    // Nothing is left over the tab: a tap reaches the rows.
    ASSERT_TRUE(platform::Inspector::tapText("我的收藏"));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "myCollectionController");
    app.pop();

    // Another discover tab of the same installation (e.g. after a new log-on) shows no tip.
    app.window.reset();
    // The defaults are kept between the two visits, so "first_find" is still "1" and holds the tip
    // back.
    showFind();
    EXPECT_FALSE(platform::Inspector::find<ShakeTipsView>());
    EXPECT_FALSE(platform::Inspector::findText("摇一摇手机，即可截图反馈问题"));
}

TEST_F(FindControllerTest, ShakeTipSitsWhereTheScreenWidthSays) {
    struct Case {
        platform::Size points;
        double scale;
        platform::Point origin;
    };
    // Horizontally the tip, 220 wide, is centred: (375 - 220) / 2 = 77.5, (320 - 220) / 2 = 50 and
    // (414 - 220) / 2 = 97. The top edge is a fixed value for each of these widths.
    for (const Case& c :
         {Case{{375, 667}, 2, {77.5, 180}}, Case{{320, 568}, 2, {50, 160}}, Case{{414, 736}, 3, {97, 200}}}) {
        // The pass before has marked the tip as seen; without this it would show on the first pass
        // alone.
        platform::UserDefaults::standard().removeObject("first_find");
        platform::Screen::main().setSize(c.points, c.scale);
        // The window made for the former size is dropped once the new size is set, so showFind()
        // does not reuse it.
        app.window.reset();
        showFind();
        auto tip = platform::Inspector::find<ShakeTipsView>();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->frame(), (platform::Rect{c.origin.x, c.origin.y, 220, 215})) << c.points.width;
    }
}

TEST_F(FindControllerTest, HeadShowsAnUploadedPhotoWithoutLoadingTheOldAddress) {
    // An address the peer can count hits on, so that a later load of the old photo would be
    // noticed.
    app.profile->headUrl = app.peer.webBaseUrl() + "/images/old_head.png";
    app.profile->nickname = "";
    platform::UserDefaults::standard().setString("first_find", "1"); // no hint over the head
    showFind();
    // An empty nickname shows this placeholder.
    EXPECT_EQ(nickname(), "昵称");

    auto uploaded = uploadHeadOnTheProfile(platform::Image::named("about_logo"));
    ASSERT_TRUE(uploaded);
    // Counted after the upload and before going back. Loads made while the old photo was still the
    // right one do not matter; one made on return would raise the number.
    const auto hits = app.peer.hits("/images/old_head.png");
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();
    reappear();
    ASSERT_TRUE(head());
    // Compares the pointers: the tab must show the very image the profile page held, not an equal
    // one loaded again.
    EXPECT_EQ(head()->currentBackgroundImage(), uploaded);
    EXPECT_EQ(app.peer.hits("/images/old_head.png"), hits);
}

TEST_F(FindControllerTest, HeadOpensTheProfileWithTheSharedProfileAndAnEditShowsOnReturn) {
    app.profile->nickname = "小明";
    platform::UserDefaults::standard().setString("first_find", "1"); // no hint over the head
    showFind();
    auto uploaded = uploadHeadOnTheProfile(platform::Image::named("about_logo"));
    ASSERT_TRUE(uploaded);
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();

    // Opened again, the profile is the tab's own and shows the photo uploaded before.
    ASSERT_TRUE(platform::Inspector::tap(head()));
    app.advanceHalfSecond();
    // Two controllers, the tab's own page and the profile, show that the tap opened one page and
    // that the earlier visit left none behind.
    ASSERT_EQ(app.nav->viewControllers().size(), 2u) << platform::Inspector::screenText();
    auto page = std::dynamic_pointer_cast<PersonalCenterController>(app.nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userInfo, app.profile); // the same instance, not a copy
    auto shown = std::dynamic_pointer_cast<platform::ImageView>(platform::Inspector::findId("headImg"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->currentImage(), uploaded);

    // The nickname edited there shows on the tab without asking for the profile again.
    auto rows = std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("profileRows"));
    ASSERT_TRUE(rows);
    ASSERT_TRUE(pressRow(*rows, {0, 0}));
    app.advanceHalfSecond();
    auto field = std::dynamic_pointer_cast<platform::TextField>(platform::Inspector::findId("nickName"));
    ASSERT_TRUE(field);
    // Emptied first, so that the typed text is the whole nickname and does not join the old one.
    field->setText("");
    platform::Inspector::type(field, "大明");
    // Saving the nickname uses the same request as the photo upload, which has already been
    // counted, so the wait is for one more than now.
    const size_t saves = app.requestCount("IF00021008");
    ASSERT_TRUE(platform::Inspector::tapText("保存"));
    ASSERT_TRUE(app.waitForRequests("IF00021008", saves + 1));
    // The arrival of the request does not mean it has been answered; the shared profile changes
    // later, and the checks below depend on it.
    ASSERT_TRUE(app.waitFor([&] { return app.profile->nickname == "大明"; }));
    app.advanceHalfSecond();
    // Saving must close the nickname page by itself, leaving the same profile page on top.
    EXPECT_EQ(app.nav->topViewController(), page);
    app.pop();
    EXPECT_TRUE(app.waitFor([] { return SQLiteUtil::sharedInstance().useCount() == 0; }));
    EXPECT_EQ(nickname(), "大明");
    EXPECT_TRUE(app.peer.requests("IF00021007").empty());
}

TEST_F(FindControllerTest, AppearingClearsTheTabsOwnBadge) {
    find = FindController::create();
    app.showInTab(find);
    auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(app.window->rootViewController());
    ASSERT_TRUE(tabs);
    // Set after the first appearance, so the clearing seen below is the work of the second one.
    app.nav->tabBarItem()->setBadgeValue("1");
    reappear();
    EXPECT_FALSE(app.nav->tabBarItem()->badgeValue());
}

// The head photo shows whole in its circle, as on the profile page: a picture larger than the
// circle is fitted to it, not cut to its middle. The band round it is the app's green.
TEST_F(FindControllerTest, TheHeadPhotoShowsWholeInItsCircleOnTheGreenBand) {
    platform::UserDefaults::standard().setString("first_find", "1"); // no hint over the head
    showFind();
    // Red in its top fifth, blue below it, twice as large as the circle.
    ASSERT_TRUE(head());
    // The size tells fitting from cutting. For a circle 80 wide the picture is 160 with 32 of red
    // on top: fitted, the red is 16 deep, while a cut to the middle 80 would start at 40 and hold
    // no red.
    const double side = 2 * head()->frame().size.width;
    platform::Canvas canvas({side, side}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(platform::Color::rgb(0, 0, 255));
    canvas.fillRect({0, 0, side, side});
    canvas.setFillColor(platform::Color::rgb(255, 0, 0));
    canvas.fillRect({0, 0, side, side / 5});
    ASSERT_TRUE(uploadHeadOnTheProfile(canvas.makeImage()));
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();
    // Shows the tab once more after the return, so the photo is checked as a later appearance
    // leaves it.
    reappear();
    ASSERT_TRUE(head());
    const auto circle = head()->convertRect_toView(head()->bounds(), nullptr);
    const platform::test::ScreenPixels screen;
    // Runs from 5% to 15% of the circle's height, inside the red fifth that ends at 20%, and is
    // narrow enough to stay within the curve near the top.
    const platform::Rect nearTop{circle.midX() - 5, circle.minY() + circle.height() * 0.05, 10,
                                 circle.height() * 0.1};
    EXPECT_GT(screen.count(nearTop, platform::Color::rgb(255, 0, 0), 0.1), 30) << "the picture's top";
    const platform::Rect middle{circle.midX() - 5, circle.midY() - 5, 10, 10};
    EXPECT_GT(screen.count(middle, platform::Color::rgb(0, 0, 255), 0.1), 80) << "the picture's middle";
    // Beside it, the head's band is the app's green.
    const platform::Rect band{4, circle.minY(), circle.minX() - 8, circle.height()};
    // Nine tenths of the strip's area must match, which leaves some room for pixels of another
    // colour.
    EXPECT_GT(screen.count(band, platform::Color::rgb(57, 180, 74), 0.05),
              int(band.width() * band.height() * 0.9));
}

} // namespace
} // namespace veltrox::test
