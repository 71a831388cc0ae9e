#include "BrowserFixture.h"

#include "WiFi/WebWiFiView.h"
#include "app/AppDelegate.h"
#include "tests/apphelp/HandedOver.h"

#include "platform/device/MediaPlayer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"

namespace veltrox::test {
namespace {

using BrowserPage = BrowserFixture;

// Whether the view with the accessibility id `id` shows on the screen.
bool shown(const std::string& id) {
    return platform::Inspector::findId(id) != nullptr;
}

TEST_F(BrowserPage, OpensTheAddressWithTheEncodedAccount) {
    struct Case {
        std::string url, account, opened;
    };
    for (const Case& c :
         {Case{"http://a.example/p?x=1", "100001", "http://a.example/p?x=1?userAccount=100001"},
          Case{"http://a.example/p", "", "http://a.example/p?userAccount="},
          Case{"http://a.example/p", "a&b#c 1", "http://a.example/p?userAccount=a%26b%23c%201"}}) {
        platform::UserDefaults::standard().setString("userAccount", c.account);
        auto screen = WebViewController::create();
        screen->url = c.url;
        EXPECT_EQ(screen->openingAddress(), c.opened);
    }
    app.storeSession();
    open(page("/Veltrox/news-10232.html"));
    EXPECT_EQ(shownAddress(), page("/Veltrox/news-10232.html") + "?userAccount=100001");
}

TEST_F(BrowserPage, ThePageWaitingForTheWebEngineShowsTheSpinner) {
    // The first page of the process on a busy phone: the engine takes real seconds to start.
    platform::WebEngine::holdBindForTesting(true);
    const std::string url = page("/Veltrox/news-10232.html");
    push(url);
    app.settle();
    EXPECT_TRUE(spinner()) << "a blank page with nothing to say it is coming";
    platform::WebEngine::holdBindForTesting(false);
    EXPECT_TRUE(waitForPage(url));
    EXPECT_FALSE(spinner());
}

TEST_F(BrowserPage, ReadsTheContentIdAfterEachLoad) {
    app.storeSession();
    open(page("/Veltrox/bridge.html"));
    EXPECT_EQ(browser->chrome().contentId(), "10231");
    ASSERT_TRUE(browser->hasFavorInfo()) << "a declared id creates the descriptor";
    EXPECT_EQ(browser->favorInfo()->fId, "10231");
    EXPECT_EQ(browser->favorInfo()->mainType, "0");
    EXPECT_EQ(browser->favorInfo()->subType, "0");
    EXPECT_TRUE(shown("webFavor"));

    run("document.getElementById('outside').click()");
    ASSERT_TRUE(waitForPage(page("/pages/ad/launch.html")));
    EXPECT_EQ(browser->chrome().contentId(), "") << "an undeclared id reads as empty";
    EXPECT_FALSE(shown("webFavor"));
}

TEST_F(BrowserPage, BackWalksTheHistoryThenLeaves) {
    auto delegate = AppDelegate::shared();
    delegate->isPlay = false;
    platform::SimulatedMedia::setDuration(page("/images/preroll.mp4"), 15);
    auto movie = platform::MediaPlayer::create(page("/images/preroll.mp4"));
    delegate->movie = movie;
    open(page("/Veltrox/bridge.html"));
    run("document.getElementById('news').click()");
    ASSERT_TRUE(waitForPage(page("/Veltrox/news-10232.html")));
    EXPECT_EQ(browser->chrome().contentId(), "10232");

    ASSERT_TRUE(app.tapId("webBack"));
    ASSERT_TRUE(waitForPage(page("/Veltrox/bridge.html")));
    EXPECT_EQ(browser->chrome().contentId(), "10231");
    EXPECT_EQ(top(), browser);
    EXPECT_FALSE(delegate->isPlay);

    ASSERT_TRUE(app.tapId("webBack"));
    app.advance(1.0);
    EXPECT_NE(top(), browser);
    EXPECT_TRUE(delegate->isPlay) << "a paused advert may count down again";
    EXPECT_TRUE(movie->isPlaying());
    delegate->movie.reset();
}

TEST_F(BrowserPage, CloseAndSwipeBackLeaveToo) {
    auto delegate = AppDelegate::shared();
    for (bool swipe : {false, true}) {
        delegate->isPlay = false;
        open(page("/pages/ad/launch.html"));
        ASSERT_TRUE(shown("webClose"));
        if (swipe)
            ASSERT_TRUE(platform::Inspector::swipeBack());
        else
            ASSERT_TRUE(app.tapId("webClose"));
        app.advance(1.0);
        EXPECT_NE(top(), browser) << swipe;
        EXPECT_TRUE(delegate->isPlay) << swipe;
    }
}

TEST_F(BrowserPage, AMissingPageShowsTheErrorViewWhoseTapOpensThePageAgain) {
    open(page("/Veltrox/news-10232.html"));
    const int opened = app.peer().hits("/Veltrox/news-10232.html");
    for (const char* missing : {"/Veltrox/none.html", "/Veltrox/none2.html"}) {
        run(std::string("window.location.href = '") + page(missing) + "'");
        ASSERT_TRUE(waitFor([&] { return app.peer().hits(missing) == 1 && !web->isLoading(); })) << missing;
    }
    app.peer().script("/Veltrox/broken.html", peer::Script::usual().withStatus(500));
    run("window.location.href = '" + page("/Veltrox/broken.html") + "'");
    ASSERT_TRUE(waitFor([&] { return app.peer().hits("/Veltrox/broken.html") == 1 && !web->isLoading(); }));

    ASSERT_TRUE(shown("webErrorView"));
    int errorViews = 0;
    for (auto& sub : browser->view()->subviews())
        errorViews += sub->accessibilityIdentifier() == "webErrorView";
    EXPECT_EQ(errorViews, 1) << "a new error view replaces the one shown";
    EXPECT_EQ(run("document.title"), "早高峰列车加密 最小间隔缩至2分钟") << "the page stays";
    EXPECT_EQ(app.peer().hits("/Veltrox/none.html"), 1) << "the page is asked once";

    run("window.location.href = '" + page("/Veltrox/bridge.html") + "'");
    ASSERT_TRUE(waitForPage(page("/Veltrox/bridge.html")));
    ASSERT_TRUE(app.tapId("webErrorView"));
    EXPECT_FALSE(shown("webErrorView"));
    ASSERT_TRUE(waitForPage(page("/Veltrox/news-10232.html")));
    EXPECT_EQ(app.peer().hits("/Veltrox/news-10232.html"), opened + 1);
}

TEST_F(BrowserPage, OnlyThePagesOwnGetIsCheckedAndNothingIsAskedTwice) {
    open(page("/Veltrox/news-10232.html"));

    // A missing sub-frame leaves the page alone.
    run("var f = document.createElement('iframe'); f.onload = function() { window.frameDone = 'yes'; };"
        "f.src = '" +
        page("/Veltrox/none.html") + "'; document.body.appendChild(f)");
    ASSERT_TRUE(waitFor([&] { return run("String(window.frameDone)") == "yes"; }));
    EXPECT_EQ(app.peer().hits("/Veltrox/none.html"), 1);
    EXPECT_FALSE(shown("webErrorView"));

    // A form's POST answered with 500 shows the server's answer, posted once.
    app.peer().script("/forms/feedback",
                      peer::Script::rawBody("<html><head><title>稍后再试</title></head><body></body></html>")
                          .withStatus(500));
    run("var form = document.createElement('form'); form.method = 'post'; form.action = '" +
        page("/forms/feedback") + "'; document.body.appendChild(form); form.submit()");
    ASSERT_TRUE(waitFor([&] { return !web->isLoading() && run("document.title") == "稍后再试"; }));
    EXPECT_FALSE(shown("webErrorView"));
    EXPECT_EQ(app.peer().hits("/forms/feedback"), 1);
}

TEST_F(BrowserPage, TheSpinnerShowsWhileAPageLoads) {
    // The page is held at the server until the spinner has been seen.
    app.peer().hold("/Veltrox/news-10232.html");
    push(page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(waitFor([&] { return app.peer().heldAnswers() == 1; }));
    ASSERT_TRUE(waitFor([&] { return spinner() != nullptr; }));
    EXPECT_TRUE(spinner()->isSpinning());
    EXPECT_EQ(spinner()->superview(), browser->view());
    app.peer().release("/Veltrox/news-10232.html");
    ASSERT_TRUE(waitForPage(page("/Veltrox/news-10232.html")));
    EXPECT_FALSE(spinner());
}

TEST_F(BrowserPage, TheBridgeFormsReachTheAppIntact) {
    app.storeSession();
    app.peer().script("IF00041004", peer::Script::rejection("1", "无分享内容").always());
    open(page("/Veltrox/bridge.html"));
    EXPECT_FALSE(shown("webShare"));

    run("document.getElementById('share').click()");
    ASSERT_TRUE(waitFor([&] { return shown("webShare"); }));
    const auto& info = *browser->favorInfo();
    EXPECT_EQ(info.shareUrl, page("/Veltrox/bridge.html"));
    EXPECT_EQ(info.shareTitle, "轨道交通服务 一页看全");
    EXPECT_EQ(info.sharePic, page("/images/news_10231.jpg"));
    EXPECT_EQ(info.shareContent, "新线开通、运营调整和车站活动");

    struct Case {
        const char* link;
        const char* scene;
        std::vector<std::pair<const char*, std::string>> properties;
    };
    const nlohmann::json pictures = {{{"src", page("/images/gallery_20015.jpg")}, {"des", "灯火里的站台"}},
                                     {{"src", page("/images/news_10231.jpg")}, {"des", "东延段新站"}}};
    for (const Case& c : {Case{"gallery", "pictureListController", {{"pId", "20015"}}},
                          Case{"topic", "specialController", {{"newsId", "30008"}}},
                          Case{"photos",
                               "pictureListController",
                               {{"webImgIndex", "1"}, {"pId", "10231"}, {"webImgList", pictures.dump()}}}}) {
        run(std::string("document.getElementById('") + c.link + "').click()");
        ASSERT_TRUE(waitFor([&] { return top() != browser; })) << c.link;
        auto opened = top();
        EXPECT_EQ(opened->sceneIdentifier(), c.scene);
        for (const auto& [key, value] : c.properties)
            EXPECT_EQ(handedOver(opened, key), value) << c.link << " " << key;
        stack()->popViewControllerAnimated(false);
    }
    EXPECT_EQ(shownAddress().find(page("/Veltrox/bridge.html")), 0u) << "bridge links never load";
}

TEST_F(BrowserPage, APhotoListNestedTooDeepOpensTheGalleryWithoutIt) {
    // Any page on the hotspot may call the bridge: a list 100,000 levels deep (a 600 KB address)
    // is refused by the JSON reader, and the gallery falls back to the page's content id.
    app.storeSession();
    open(page("/Veltrox/bridge.html"));
    run("Veltrox.showPhoto(0, '['.repeat(100000) + ']'.repeat(100000))");
    ASSERT_TRUE(waitFor([&] { return top() != browser; }));
    EXPECT_EQ(top()->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(handedOver(top(), "webImgList"), "[]");
    EXPECT_EQ(handedOver(top(), "pId"), "10231");
}

TEST_F(BrowserPage, TheTipBarAndTheCloseButtonFollowThePage) {
    platform::UserDefaults::standard().setString("SSID", "");
    open(page("/Veltrox/news-10232.html"));
    EXPECT_FALSE(shown("webTips"));
    EXPECT_FALSE(shown("webClose"));
    run("window.location.href = '" + page("/pages/ad/launch.html") + "'");
    ASSERT_TRUE(waitForPage(page("/pages/ad/launch.html")));
    EXPECT_TRUE(shown("webTips"));
    EXPECT_TRUE(app.screenShows("您目前正在使用移动数据网络，将耗费较多数据流量"));
    EXPECT_TRUE(shown("webClose"));
    EXPECT_EQ(browser->chrome().webUrl(), page("/pages/ad/launch.html"));
    // The page starts under the tip, so the tip covers none of it; closed, the page takes its place.
    EXPECT_GE(web->frame().minY(), platform::Inspector::findId("webTips")->frame().maxY());
    EXPECT_EQ(web->frame().maxY(), browser->view()->bounds().maxY());
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("webTipsClose")));
    EXPECT_FALSE(shown("webTips"));
    EXPECT_EQ(web->frame(), browser->view()->bounds());
}

TEST_F(BrowserPage, TheHomePageSlidesInTheStartOverlayInstead) {
    open(page("/Veltrox/news-10232.html"));
    run("window.location.href = '" + page("/Veltrox/home.html") + "'");
    // The overlay hides the bar as it starts to slide in from under the screen.
    ASSERT_TRUE(waitFor([&] { return stack()->isNavigationBarHidden(); }));
    app.advance(0.5);
    auto overlay = platform::Inspector::findId("webWiFiView");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->frame().minY(), 0) << "slides in over the page";
    EXPECT_EQ(browser->chrome().webUrl(), page("/Veltrox/home.html"));

    // Back on the overlay goes back a page while there is one, then leaves.
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("webWiFiBack")));
    EXPECT_FALSE(stack()->isNavigationBarHidden());
    EXPECT_LT(overlay->frame().minY(), 0);
    ASSERT_TRUE(waitForPage(page("/Veltrox/news-10232.html")));
    EXPECT_EQ(top(), browser);
}

} // namespace
} // namespace veltrox::test
