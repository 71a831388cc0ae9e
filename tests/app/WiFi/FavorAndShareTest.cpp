/*
 * Drives the browser's star and share button through a simulated app and server, then checks the
 * screen, the requests sent, the local favourites table and the recorded shares. A star tap flips
 * the look at once and sends IF00021015; the answer then decides whether the table changes or the
 * star flips back. Share data come from IF00041004 or from the page's script and are written into
 * the descriptor the opener passed in. The tests move the app's clock with advance, so toasts,
 * overlays and animations can be checked at chosen moments.
 */
#include "BrowserRig.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/ShareView.h"

#include "platform/device/ShareKit.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

namespace veltrox::test {
namespace {

// A page descriptor as the app's own openers make it, with a share link.
std::shared_ptr<FavorInfo> descriptor(std::string shareUrl = {}) {
    auto info = std::make_shared<FavorInfo>();
    info->mainType = "0";
    info->subType = "0";
    info->shareUrl = std::move(shareUrl);
    return info;
}

// The star and the share button of a logged-on user, with the sharing apps installed.
class BrowserFavor : public testing::Test {
protected:
    BrowserFavor() {
        rig.app.storeSession();
        BrowserRig::installShareApps();
    }
    BrowserRig rig;
};

TEST_F(BrowserFavor, TheStarAddsAndRemovesWithTheServer) {
    rig.open(rig.page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(rig.star());
    EXPECT_FALSE(rig.star()->isSelected());

    ASSERT_TRUE(platform::Inspector::tap(rig.star()));
    EXPECT_TRUE(rig.star()->isSelected()) << "the star flips at once";
    EXPECT_TRUE(rig.busy());
    ASSERT_TRUE(rig.app.waitForRequests("IF00021015"));
    ASSERT_TRUE(rig.waitFor([&] { return rig.isLocalFavor("10232"); }));
    // Status "0" adds a favourite and "1" removes it, so the second tap below must send "1".
    EXPECT_EQ(rig.sentStatus(), "0");
    EXPECT_EQ(rig.app.peer().requests("IF00021015").back().body,
              (nlohmann::json{{"mainType", "0"}, {"subType", "0"}, {"id", "10232"}, {"status", "0"}}));
    EXPECT_TRUE(rig.toasted("收藏成功"));
    rig.app.advance(3.0);
    EXPECT_FALSE(rig.busy()) << "the overlay goes once hidden";

    rig.tapStar();
    EXPECT_EQ(rig.sentStatus(), "1");
    EXPECT_FALSE(rig.star()->isSelected());
    EXPECT_FALSE(rig.isLocalFavor("10232"));
}

TEST_F(BrowserFavor, ASecondTapBeforeTheAnswerChangesNothing) {
    rig.open(rig.page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(platform::Inspector::tap(rig.star()));
    ASSERT_TRUE(platform::Inspector::tap(rig.star())); // before the server has answered
    ASSERT_TRUE(rig.waitFor([&] { return rig.isLocalFavor("10232"); }));
    rig.app.runUntilAtRest();
    // Had the second tap counted, there would be two requests, the star would be plain again and
    // the row gone.
    EXPECT_EQ(rig.app.peer().requests("IF00021015").size(), 1u);
    EXPECT_NE(platform::Inspector::screenText().find("[已收藏] (selected)"), std::string::npos)
        << platform::Inspector::screenText();
    EXPECT_TRUE(rig.toasted("收藏成功"));
    EXPECT_FALSE(rig.toasted("已取消收藏"));
}

TEST_F(BrowserFavor, AFailedChangeFlipsTheStarBackAndKeepsTheTable) {
    rig.open(rig.page("/Veltrox/news-10232.html"));
    // The rejection's message is also the toast's text, and no row may be written for the refused
    // change.
    rig.app.peer().script("IF00021015", peer::Script::rejection("1", "收藏失败，请稍后再试").always());
    rig.tapStar();
    EXPECT_FALSE(rig.star()->isSelected());
    EXPECT_FALSE(rig.isLocalFavor("10232"));
    EXPECT_TRUE(rig.toasted("收藏失败，请稍后再试"));
}

TEST_F(BrowserFavor, AFavouriteInTheTableShowsSelectedAndIsRemoved) {
    // The row is written before the page opens, because the star takes its first look from the
    // table. Starting selected, the tap then sends "1".
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.insertFavor("10232");
    db.closeDataBase();
    rig.open(rig.page("/Veltrox/news-10232.html"));
    EXPECT_TRUE(rig.star()->isSelected());
    rig.tapStar();
    EXPECT_EQ(rig.sentStatus(), "1");
    EXPECT_FALSE(rig.isLocalFavor("10232"));
    EXPECT_TRUE(rig.toasted("已取消收藏"));
}

// After each finished load the star follows the local table in a half-second animation: a
// selected state has no steps in between, so the new look shows from the animation's start and
// stays when the half second is over.
TEST_F(BrowserFavor, AFinishedLoadTurnsTheStarAtTheStartOfItsHalfSecond) {
    const std::string url = rig.page("/Veltrox/news-10232.html");
    rig.open(url);
    const auto starShows = [](const char* look) {
        return platform::Inspector::screenText().find(look) != std::string::npos;
    };
    const char* favoured = "[已收藏] (selected)";
    // The brackets matter to the text search: "收藏" alone would also be found inside the favoured
    // look.
    const char* plain = "[收藏]";
    ASSERT_TRUE(starShows(plain)) << platform::Inspector::screenText();
    auto& db = SQLiteUtil::sharedInstance();
    struct Step {
        const char* name;
        bool inTable;
        const char* before;
        const char* after;
    };
    // The order matters: the second step starts from the favoured look and the row that the first
    // one left.
    const Step steps[] = {{"made a favourite elsewhere", true, plain, favoured},
                          {"removed elsewhere", false, favoured, plain}};
    int load = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(db.openDataBase());
        if (step.inTable)
            db.insertFavor("10232");
        else
            db.deleFavorWithId("10232");
        db.closeDataBase();
        EXPECT_TRUE(starShows(step.before)) << "the table alone changes nothing on screen";
        // A new query for each load, ?load=1 and then ?load=2, lets waitForPage tell the new page
        // from the one already shown.
        const std::string again = url + "?load=" + std::to_string(++load);
        rig.run("location.href = '" + again + "'");
        ASSERT_TRUE(rig.waitForPage(again));
        EXPECT_TRUE(starShows(step.after)) << "at the animation's start\n"
                                           << platform::Inspector::screenText();
        // Two quarters make up the half second, and the further second below shows that nothing
        // turns the star back afterwards.
        rig.app.advance(0.25);
        EXPECT_TRUE(starShows(step.after)) << "half way";
        rig.app.advance(0.25);
        EXPECT_TRUE(starShows(step.after)) << "at its end";
        rig.app.advance(1.0);
        EXPECT_TRUE(starShows(step.after)) << "after it";
    }
}

TEST_F(BrowserFavor, TheStarNeedsAPageIdAndAnAccountAndTheShareButtonALink) {
    // Each refused case lacks one thing: the launch page has no id in its path, and the news page
    // is opened without an account.
    struct Case {
        bool loggedOn;
        const char* path;
        bool star;
    };
    for (const Case& c :
         {Case{true, "/pages/ad/launch.html", false}, Case{false, "/Veltrox/news-10232.html", false},
          Case{true, "/Veltrox/news-10232.html", true}}) {
        // An empty userAccount counts as logged off.
        platform::UserDefaults::standard().setString("userAccount", c.loggedOn ? "100001" : "");
        rig.open(rig.page(c.path));
        EXPECT_EQ(rig.star() != nullptr, c.star) << c.path << " " << c.loggedOn;
        rig.stack()->popViewControllerAnimated(false);
    }
    // Share data come only for a logged-on user; the share button follows the link alone.
    ASSERT_TRUE(rig.app.waitForRequests("IF00041004")); // the last page's, before it is forgotten
    // Cleared so that the check for no IF00041004 request sees only what the logged-off opening
    // sends.
    rig.app.peer().clearRequests();
    platform::UserDefaults::standard().setString("userAccount", "");
    auto info = descriptor();
    rig.open(rig.page("/Veltrox/news-10232.html"), info);
    EXPECT_FALSE(rig.shareButton());
    EXPECT_TRUE(rig.app.peer().requests("IF00041004").empty());
    rig.stack()->popViewControllerAnimated(false);
    // The same descriptor now has a link, and neither an account nor a page id is present, so the
    // link alone brings the button.
    info->shareUrl = rig.page("/Veltrox/news-10232.html");
    rig.open(rig.page("/pages/ad/launch.html"), info);
    EXPECT_TRUE(rig.shareButton());
}

TEST_F(BrowserFavor, FetchedShareDataFillTheOpenersDescriptor) {
    auto info = descriptor();
    rig.open(rig.page("/Veltrox/news-10232.html"), info);
    // The button appears once the fetched link is in, so waiting for it also waits for the
    // descriptor to be filled.
    ASSERT_TRUE(rig.waitFor([&] { return rig.shareButton() != nullptr; }));
    EXPECT_EQ(rig.app.peer().requests("IF00041004").back().body, (nlohmann::json{{"id", "10232"}}));
    EXPECT_EQ(info->fId, "10232") << "the opener sees the browser's changes";
    EXPECT_EQ(info->shareUrl, rig.page("/pages/news/10231.html"));
    EXPECT_EQ(info->shareTitle, "2号线东延段本周六起试运营");
    // A later share link of the page wins.
    rig.run("Veltrox.setShareInfo('" + rig.page("/x.html") + "', 'T', '', 'C')");
    ASSERT_TRUE(rig.waitFor([&] { return info->shareUrl == rig.page("/x.html"); }));
    EXPECT_EQ(info->shareContent, "C");
}

class BrowserShare : public testing::Test {
protected:
    BrowserShare() {
        rig.app.storeSession();
        BrowserRig::installShareApps();
        info = descriptor("http://s.example/p.html");
        info->shareTitle = "标题";
        info->shareContent = "正文";
        // With the fetch refused, the link, title and text set above stay as they are; the
        // answer's data would otherwise replace them.
        rig.app.peer().script("IF00041004", peer::Script::rejection("1", "无分享内容").always());
    }
    // A failed ASSERT leaves only this helper, not the calling test. The share button is disabled
    // while the panel is open, and the tests check that closing it enables it again.
    void openPanel() {
        ASSERT_TRUE(rig.app.tapId("webShare"));
        ASSERT_TRUE(platform::Inspector::find<ShareView>());
        ASSERT_TRUE(rig.shareButton()) << "the bar stays over the cover";
        EXPECT_FALSE(rig.shareButton()->isEnabled());
    }
    BrowserRig rig;
    std::shared_ptr<FavorInfo> info;
};

TEST_F(BrowserShare, EachPlatformGetsItsTextAndTheStatisticsCountAtTheStart) {
    rig.open(rig.page("/Veltrox/news-10232.html"), info);
    struct Case {
        const char* button;
        const char* platform;
        const char* text;
        // False for sina alone: its text carries the link after a space, and its title and url
        // stay empty.
        bool titleAndLink;
        const char* word;
    };
    const Case cases[] = {
        {"shareWeiXin", "wxsession", "正文", true, "weixin"},
        {"sharePYQ", "wxtimeline", "正文", true, "circle"},
        {"shareQQ", "qq", "正文", true, "qq"},
        {"shareQQZ", "qzone", "正文", true, "qzone"},
        {"shareWB", "sina", "正文 http://s.example/p.html", false, "weibo"},
    };
    for (const Case& c : cases) {
        openPanel();
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId(c.button))) << c.button;
        EXPECT_FALSE(platform::Inspector::find<ShareView>()) << "the panel closes";
        EXPECT_TRUE(rig.shareEnabled());
    }
    rig.app.advance(1.0);
    const auto& shares = platform::SimulatedShareService::shares();
    // Fatal, because the loop below uses the share's index for cases as well, and an extra share
    // would read past its end. Shares are matched to cases by the order of tapping.
    ASSERT_EQ(shares.size(), std::size(cases));
    for (size_t i = 0; i < shares.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(shares[i].platform, c.platform);
        EXPECT_EQ(shares[i].content.text, c.text) << c.platform;
        EXPECT_EQ(shares[i].content.title, c.titleAndLink ? "标题" : "") << c.platform;
        EXPECT_EQ(shares[i].content.url, c.titleAndLink ? "http://s.example/p.html" : "") << c.platform;
        EXPECT_TRUE(shares[i].content.image) << "the built-in picture when none was loaded";
    }
    // One page shared five times gives 10232:5, while shareClient counts each target once, in the
    // order tapped.
    EXPECT_EQ(rig.counter("share"), "10232:5");
    EXPECT_EQ(rig.counter("shareClient"), "weixin:1,circle:1,qq:1,qzone:1,weibo:1");
}

// Share data that come without a picture share the app's own "shareImg", not the picture the
// content had before.
TEST_F(BrowserShare, ShareDataWithoutAPictureShareTheAppsOwn) {
    info->sharePic = rig.page("/images/news_10231.jpg");
    rig.open(rig.page("/Veltrox/news-10232.html"), info);
    const auto shareToQQ = [&] {
        // The service's list keeps growing over the calls, so a new entry is recognised by the
        // size before. Without exactly one, the null result makes the caller's check fail.
        const size_t before = platform::SimulatedShareService::shares().size();
        openPanel();
        EXPECT_TRUE(platform::Inspector::tap(platform::Inspector::findId("shareQQ")));
        rig.app.advance(1.0);
        const auto& shares = platform::SimulatedShareService::shares();
        return shares.size() == before + 1 ? shares.back().content.image : nullptr;
    };
    const auto builtIn = platform::Image::named("shareImg");
    ASSERT_TRUE(builtIn);
    // The hit shows only that the picture was asked for; running until at rest lets it arrive
    // before the first share.
    ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().hits("/images/news_10231.jpg") == 1; }));
    rig.app.runUntilAtRest();
    auto picture = shareToQQ();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 750)
        << "the content's picture (the peer serves 750-pixel news pictures)";

    // The page's share link brings data without a picture.
    rig.run("Veltrox.setShareInfo('" + rig.page("/x.html") + "', 'T', '', 'C')");
    ASSERT_TRUE(rig.waitFor([&] { return info->shareUrl == rig.page("/x.html"); }));
    EXPECT_EQ(info->sharePic, "");
    // Compares the pointers, so the shared picture must be the very image that named returned.
    EXPECT_EQ(shareToQQ(), builtIn);
}

TEST_F(BrowserShare, ThePanelSitsByScreenWidthAndTheCoverClosesIt) {
    struct Case {
        double pointWidth, scale;
        double x, y;
    };
    // Half the space left beside a 300-point panel is 37.5 for 375, 10 for 320 and 57 for 414, but
    // the expected x are 37, 10 and 58, so keep the table rather than a formula. The height stays
    // 667 throughout, so the differing y values do not come from it.
    for (const Case& c : {Case{375, 2, 37, 180}, Case{320, 2, 10, 140}, Case{414, 3, 58, 200}}) {
        platform::Screen::main().setSize({c.pointWidth, 667}, c.scale);
        rig.open(rig.page("/pages/ad/launch.html"), info);
        openPanel();
        auto panel = platform::Inspector::find<ShareView>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->frame(), (platform::Rect{c.x, c.y, 300, 275})) << c.pointWidth;
        EXPECT_EQ(panel->cornerRadius(), 8);
        // The dimming cover ends at the window's edge (the page's view is under the bar).
        for (const auto& mark : platform::Inspector::marks())
            EXPECT_EQ(mark.line().find("shareCover"), std::string::npos) << mark.line();
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("shareCover")));
        EXPECT_FALSE(platform::Inspector::find<ShareView>());
        EXPECT_TRUE(rig.shareEnabled());
        rig.stack()->popViewControllerAnimated(false);
    }
    // Screen::main() is shared by the whole process, so the 375-point size is put back for the
    // tests that follow.
    platform::Screen::main().setSize({375, 667}, 2);
}

} // namespace
} // namespace veltrox::test
