#include "BrowserFixture.h"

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

class BrowserFavor : public BrowserFixture {
protected:
    BrowserFavor() {
        app.storeSession();
        auto& application = platform::Application::shared();
        application.setSchemeInstalled("mqq", true);
        application.setSchemeInstalled("weixin", true);
    }
    // The star and the share button on the bar, nullptr while not shown.
    static std::shared_ptr<platform::Button> star() { return shownId<platform::Button>("webFavor"); }
    static std::shared_ptr<platform::Button> shareButton() { return shownId<platform::Button>("webShare"); }
    // Whether the share button shows, taking taps.
    static bool shareEnabled() {
        auto share = shareButton();
        return share && share->isEnabled();
    }
    // Taps the star and waits for the answer.
    void tapStar() {
        size_t before = app.peer().requests("IF00021015").size();
        ASSERT_TRUE(platform::Inspector::tap(star()));
        ASSERT_TRUE(app.waitForRequests("IF00021015", before + 1));
        // The answer hides the overlay, which fades out on the loop's clock.
        for (int i = 0; i < 200 && busy(); ++i) {
            app.settle(0.02);
            app.advance(0.1);
        }
        ASSERT_FALSE(busy());
    }
    // Whether the busy overlay covers the screen, as the inspector lists it.
    static bool busy() { return platform::Inspector::screenText().find("hud: 加载中") != std::string::npos; }
    std::string sentStatus() { return app.peer().requests("IF00021015").back().body.value("status", ""); }
};

TEST_F(BrowserFavor, TheStarAddsAndRemovesWithTheServer) {
    open(page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(star());
    EXPECT_FALSE(star()->isSelected());

    ASSERT_TRUE(platform::Inspector::tap(star()));
    EXPECT_TRUE(star()->isSelected()) << "the star flips at once";
    EXPECT_TRUE(busy());
    ASSERT_TRUE(app.waitForRequests("IF00021015"));
    ASSERT_TRUE(waitFor([&] { return isLocalFavor("10232"); }));
    EXPECT_EQ(sentStatus(), "0");
    EXPECT_EQ(app.peer().requests("IF00021015").back().body,
              (nlohmann::json{{"mainType", "0"}, {"subType", "0"}, {"id", "10232"}, {"status", "0"}}));
    EXPECT_TRUE(toasted("收藏成功"));
    app.advance(3.0);
    EXPECT_FALSE(busy()) << "the overlay goes once hidden";

    tapStar();
    EXPECT_EQ(sentStatus(), "1");
    EXPECT_FALSE(star()->isSelected());
    EXPECT_FALSE(isLocalFavor("10232"));
}

TEST_F(BrowserFavor, ASecondTapBeforeTheAnswerChangesNothing) {
    open(page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(platform::Inspector::tap(star()));
    ASSERT_TRUE(platform::Inspector::tap(star())); // before the server has answered
    ASSERT_TRUE(waitFor([&] { return isLocalFavor("10232"); }));
    app.settle();
    EXPECT_EQ(app.peer().requests("IF00021015").size(), 1u);
    EXPECT_NE(platform::Inspector::screenText().find("[已收藏] (selected)"), std::string::npos)
        << platform::Inspector::screenText();
    EXPECT_TRUE(toasted("收藏成功"));
    EXPECT_FALSE(toasted("已取消收藏"));
}

TEST_F(BrowserFavor, AFailedChangeFlipsTheStarBackAndKeepsTheTable) {
    open(page("/Veltrox/news-10232.html"));
    app.peer().script("IF00021015", peer::Script::rejection("1", "收藏失败，请稍后再试").always());
    tapStar();
    EXPECT_FALSE(star()->isSelected());
    EXPECT_FALSE(isLocalFavor("10232"));
    EXPECT_TRUE(toasted("收藏失败，请稍后再试"));
}

TEST_F(BrowserFavor, AFavouriteInTheTableShowsSelectedAndIsRemoved) {
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.insertFavor("10232");
    db.closeDataBase();
    open(page("/Veltrox/news-10232.html"));
    EXPECT_TRUE(star()->isSelected());
    tapStar();
    EXPECT_EQ(sentStatus(), "1");
    EXPECT_FALSE(isLocalFavor("10232"));
    EXPECT_TRUE(toasted("已取消收藏"));
}

// After each finished load the star follows the local table in a half-second animation: a
// selected state has no steps in between, so the new look shows from the animation's start and
// stays when the half second is over.
TEST_F(BrowserFavor, AFinishedLoadTurnsTheStarAtTheStartOfItsHalfSecond) {
    const std::string url = page("/Veltrox/news-10232.html");
    open(url);
    const auto starShows = [](const char* look) {
        return platform::Inspector::screenText().find(look) != std::string::npos;
    };
    const char* favoured = "[已收藏] (selected)";
    const char* plain = "[收藏]";
    ASSERT_TRUE(starShows(plain)) << platform::Inspector::screenText();
    auto& db = SQLiteUtil::sharedInstance();
    struct Step {
        const char* name;
        bool inTable;
        const char* before;
        const char* after;
    };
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
        const std::string again = url + "?load=" + std::to_string(++load);
        run("location.href = '" + again + "'");
        ASSERT_TRUE(waitForPage(again));
        EXPECT_TRUE(starShows(step.after)) << "at the animation's start\n"
                                           << platform::Inspector::screenText();
        app.advance(0.25);
        EXPECT_TRUE(starShows(step.after)) << "half way";
        app.advance(0.25);
        EXPECT_TRUE(starShows(step.after)) << "at its end";
        app.advance(1.0);
        EXPECT_TRUE(starShows(step.after)) << "after it";
    }
}

TEST_F(BrowserFavor, TheStarNeedsAPageIdAndAnAccountAndTheShareButtonALink) {
    struct Case {
        bool loggedOn;
        const char* path;
        bool star;
    };
    for (const Case& c :
         {Case{true, "/pages/ad/launch.html", false}, Case{false, "/Veltrox/news-10232.html", false},
          Case{true, "/Veltrox/news-10232.html", true}}) {
        platform::UserDefaults::standard().setString("userAccount", c.loggedOn ? "100001" : "");
        open(page(c.path));
        EXPECT_EQ(star() != nullptr, c.star) << c.path << " " << c.loggedOn;
        stack()->popViewControllerAnimated(false);
    }
    // Share data come only for a logged-on user; the share button follows the link alone.
    ASSERT_TRUE(app.waitForRequests("IF00041004")); // the last page's, before it is forgotten
    app.peer().clearRequests();
    platform::UserDefaults::standard().setString("userAccount", "");
    auto info = descriptor();
    open(page("/Veltrox/news-10232.html"), info);
    EXPECT_FALSE(shareButton());
    EXPECT_TRUE(app.peer().requests("IF00041004").empty());
    stack()->popViewControllerAnimated(false);
    info->shareUrl = page("/Veltrox/news-10232.html");
    open(page("/pages/ad/launch.html"), info);
    EXPECT_TRUE(shareButton());
}

TEST_F(BrowserFavor, FetchedShareDataFillTheOpenersDescriptor) {
    auto info = descriptor();
    open(page("/Veltrox/news-10232.html"), info);
    ASSERT_TRUE(waitFor([&] { return shareButton() != nullptr; }));
    EXPECT_EQ(app.peer().requests("IF00041004").back().body, (nlohmann::json{{"id", "10232"}}));
    EXPECT_EQ(info->fId, "10232") << "the opener sees the browser's changes";
    EXPECT_EQ(info->shareUrl, page("/pages/news/10231.html"));
    EXPECT_EQ(info->shareTitle, "2号线东延段本周六起试运营");
    // A later share link of the page wins.
    run("Veltrox.setShareInfo('" + page("/x.html") + "', 'T', '', 'C')");
    ASSERT_TRUE(waitFor([&] { return info->shareUrl == page("/x.html"); }));
    EXPECT_EQ(info->shareContent, "C");
}

class BrowserShare : public BrowserFavor {
protected:
    BrowserShare() {
        info = descriptor("http://s.example/p.html");
        info->shareTitle = "标题";
        info->shareContent = "正文";
        app.peer().script("IF00041004", peer::Script::rejection("1", "无分享内容").always());
    }
    void openPanel() {
        ASSERT_TRUE(app.tapId("webShare"));
        ASSERT_TRUE(platform::Inspector::find<ShareView>());
        ASSERT_TRUE(shareButton()) << "the bar stays over the cover";
        EXPECT_FALSE(shareButton()->isEnabled());
    }
    std::shared_ptr<FavorInfo> info;
};

TEST_F(BrowserShare, EachPlatformGetsItsTextAndTheStatisticsCountAtTheStart) {
    open(page("/Veltrox/news-10232.html"), info);
    struct Case {
        const char* button;
        const char* platform;
        const char* text;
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
        EXPECT_TRUE(shareEnabled());
    }
    app.advance(1.0);
    const auto& shares = platform::SimulatedShareService::shares();
    ASSERT_EQ(shares.size(), std::size(cases));
    for (size_t i = 0; i < shares.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(shares[i].platform, c.platform);
        EXPECT_EQ(shares[i].content.text, c.text) << c.platform;
        EXPECT_EQ(shares[i].content.title, c.titleAndLink ? "标题" : "") << c.platform;
        EXPECT_EQ(shares[i].content.url, c.titleAndLink ? "http://s.example/p.html" : "") << c.platform;
        EXPECT_TRUE(shares[i].content.image) << "the built-in picture when none was loaded";
    }
    EXPECT_EQ(counter("share"), "10232:5");
    EXPECT_EQ(counter("shareClient"), "weixin:1,circle:1,qq:1,qzone:1,weibo:1");
}

// Share data that come without a picture share the app's own "shareImg", not the picture the
// content had before.
TEST_F(BrowserShare, ShareDataWithoutAPictureShareTheAppsOwn) {
    info->sharePic = page("/images/news_10231.jpg");
    open(page("/Veltrox/news-10232.html"), info);
    const auto shareToQQ = [&] {
        const size_t before = platform::SimulatedShareService::shares().size();
        openPanel();
        EXPECT_TRUE(platform::Inspector::tap(platform::Inspector::findId("shareQQ")));
        app.advance(1.0);
        const auto& shares = platform::SimulatedShareService::shares();
        return shares.size() == before + 1 ? shares.back().content.image : nullptr;
    };
    const auto builtIn = platform::Image::named("shareImg");
    ASSERT_TRUE(builtIn);
    ASSERT_TRUE(waitFor([&] { return app.peer().hits("/images/news_10231.jpg") == 1; }));
    app.settle();
    auto picture = shareToQQ();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 750)
        << "the content's picture (the peer serves 750-pixel news pictures)";

    // The page's share link brings data without a picture.
    run("Veltrox.setShareInfo('" + page("/x.html") + "', 'T', '', 'C')");
    ASSERT_TRUE(waitFor([&] { return info->shareUrl == page("/x.html"); }));
    EXPECT_EQ(info->sharePic, "");
    EXPECT_EQ(shareToQQ(), builtIn);
}

TEST_F(BrowserShare, ThePanelSitsByScreenWidthAndTheCoverClosesIt) {
    struct Case {
        double pointWidth, scale;
        double x, y;
    };
    for (const Case& c : {Case{375, 2, 37, 180}, Case{320, 2, 10, 140}, Case{414, 3, 58, 200}}) {
        platform::Screen::main().setSize({c.pointWidth, 667}, c.scale);
        open(page("/pages/ad/launch.html"), info);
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
        EXPECT_TRUE(shareEnabled());
        stack()->popViewControllerAnimated(false);
    }
    platform::Screen::main().setSize({375, 667}, 2);
}

} // namespace
} // namespace veltrox::test
