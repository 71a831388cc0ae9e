#include "BrowserRig.h"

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
#include "tests/support/ScreenPixels.h"

namespace veltrox::test {
namespace {

class BrowserPage : public testing::Test {
protected:
    BrowserRig rig;
};

TEST_F(BrowserPage, OpensTheAddressWithTheAccountLoggedOn) {
    rig.app.storeSession();
    rig.open(rig.page("/Veltrox/news-10232.html"));
    EXPECT_EQ(rig.shownAddress(), rig.page("/Veltrox/news-10232.html") + "?userAccount=100001");
}

TEST_F(BrowserPage, ThePageWaitingForTheWebEngineShowsTheSpinner) {
    // The first page of the process on a busy phone: the engine takes real seconds to start.
    platform::WebEngine::holdBindForTesting(true);
    const std::string url = rig.page("/Veltrox/news-10232.html");
    rig.push(url);
    // The page on its way keeps the app from being idle: a second on the clock instead.
    rig.app.advance(1.0);
    EXPECT_TRUE(rig.spinner()) << "a blank page with nothing to say it is coming";
    platform::WebEngine::holdBindForTesting(false);
    EXPECT_TRUE(rig.waitForPage(url));
    EXPECT_FALSE(rig.spinner());
}

// The page on its way is work under way until it shows: once the app has nothing left to do, the
// page itself is on the screen, not its spinner over a blank view. The first page of the process
// (which waits for the web engine to start) and a later browser alike.
TEST_F(BrowserPage, TheAppIsIdleOnlyOnceThePageShows) {
    for (bool firstPage : {true, false}) {
        SCOPED_TRACE(firstPage ? "the first page of the process" : "a later browser");
        if (firstPage) platform::WebEngine::holdBindForTesting(true);
        const std::string url = rig.page("/Veltrox/news-10232.html");
        rig.push(url);
        if (firstPage) platform::WebEngine::holdBindForTesting(false);
        ASSERT_TRUE(rig.app.runUntilAtRest());
        EXPECT_FALSE(rig.spinner());
        EXPECT_FALSE(rig.web->isLoading());
        EXPECT_EQ(rig.shownAddress().rfind(url, 0), 0u) << rig.shownAddress();
        // The page's text is drawn: not every pixel of the page is the blank page's white.
        const platform::Rect page = rig.web->convertRect_toView(rig.web->bounds(), nullptr);
        platform::test::ScreenPixels screen;
        const int blank = screen.count(page, platform::Color::white(), 0.02);
        EXPECT_GT(int(page.width()) * int(page.height()) - blank, 200) << "a blank page";
        rig.stack()->popViewControllerAnimated(false);
    }
}

TEST_F(BrowserPage, ReadsTheContentIdAfterEachLoad) {
    rig.app.storeSession();
    rig.open(rig.page("/Veltrox/bridge.html"));
    ASSERT_TRUE(rig.browser->hasFavorInfo()) << "a declared id creates the descriptor";
    EXPECT_EQ(rig.browser->favorInfo()->fId, "10231");
    EXPECT_EQ(rig.browser->favorInfo()->mainType, "0");
    EXPECT_EQ(rig.browser->favorInfo()->subType, "0");
    EXPECT_TRUE(rig.shown("webFavor"));
    // The share data are asked for the id the page declares.
    ASSERT_TRUE(rig.app.waitForRequests("IF00041004"));
    EXPECT_EQ(rig.app.peer().requests("IF00041004").back().body, (nlohmann::json{{"id", "10231"}}));
    const size_t asked = rig.app.peer().requests("IF00041004").size();

    rig.run("document.getElementById('outside').click()");
    ASSERT_TRUE(rig.waitForPage(rig.page("/pages/ad/launch.html")));
    rig.app.runUntilAtRest();
    // An undeclared id reads as empty: no star, and no share data to ask for.
    EXPECT_FALSE(rig.shown("webFavor"));
    EXPECT_EQ(rig.app.peer().requests("IF00041004").size(), asked);
}

TEST_F(BrowserPage, BackWalksTheHistoryThenLeaves) {
    auto delegate = AppDelegate::shared();
    delegate->isPlay = false;
    platform::SimulatedMedia::setDuration(rig.page("/images/preroll.mp4"), 15);
    auto movie = platform::MediaPlayer::create(rig.page("/images/preroll.mp4"));
    delegate->movie = movie;
    rig.open(rig.page("/Veltrox/bridge.html"));
    rig.run("document.getElementById('news').click()");
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/news-10232.html")));
    // The descriptor the browser shares with its opener follows the page's content id.
    EXPECT_EQ(rig.browser->favorInfo()->fId, "10232");

    ASSERT_TRUE(rig.app.tapId("webBack"));
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/bridge.html")));
    EXPECT_EQ(rig.browser->favorInfo()->fId, "10231");
    EXPECT_EQ(rig.top(), rig.browser);
    EXPECT_FALSE(delegate->isPlay);

    ASSERT_TRUE(rig.app.tapId("webBack"));
    rig.app.advance(1.0);
    EXPECT_NE(rig.top(), rig.browser);
    EXPECT_TRUE(delegate->isPlay) << "a paused advert may count down again";
    EXPECT_TRUE(movie->isPlaying());
    delegate->movie.reset();
}

TEST_F(BrowserPage, CloseAndSwipeBackLeaveToo) {
    auto delegate = AppDelegate::shared();
    for (bool swipe : {false, true}) {
        delegate->isPlay = false;
        rig.open(rig.page("/pages/ad/launch.html"));
        ASSERT_TRUE(rig.shown("webClose"));
        if (swipe)
            ASSERT_TRUE(platform::Inspector::swipeBack());
        else
            ASSERT_TRUE(rig.app.tapId("webClose"));
        rig.app.advance(1.0);
        EXPECT_NE(rig.top(), rig.browser) << swipe;
        EXPECT_TRUE(delegate->isPlay) << swipe;
    }
}

TEST_F(BrowserPage, AMissingPageShowsTheErrorViewWhoseTapOpensThePageAgain) {
    rig.open(rig.page("/Veltrox/news-10232.html"));
    const int opened = rig.app.peer().hits("/Veltrox/news-10232.html");
    for (const char* missing : {"/Veltrox/none.html", "/Veltrox/none2.html"}) {
        rig.run(std::string("window.location.href = '") + rig.page(missing) + "'");
        ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().hits(missing) == 1 && !rig.web->isLoading(); }))
            << missing;
    }
    rig.app.peer().script("/Veltrox/broken.html", peer::Script::usual().withStatus(500));
    rig.run("window.location.href = '" + rig.page("/Veltrox/broken.html") + "'");
    ASSERT_TRUE(rig.waitFor(
        [&] { return rig.app.peer().hits("/Veltrox/broken.html") == 1 && !rig.web->isLoading(); }));

    ASSERT_TRUE(rig.shown("webErrorView"));
    int errorViews = 0;
    for (auto& sub : rig.browser->view()->subviews())
        errorViews += sub->accessibilityIdentifier() == "webErrorView";
    EXPECT_EQ(errorViews, 1) << "a new error view replaces the one shown";
    EXPECT_EQ(rig.run("document.title"), "早高峰列车加密 最小间隔缩至2分钟") << "the page stays";
    EXPECT_EQ(rig.app.peer().hits("/Veltrox/none.html"), 1) << "the page is asked once";

    rig.run("window.location.href = '" + rig.page("/Veltrox/bridge.html") + "'");
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/bridge.html")));
    ASSERT_TRUE(rig.app.tapId("webErrorView"));
    EXPECT_FALSE(rig.shown("webErrorView"));
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/news-10232.html")));
    EXPECT_EQ(rig.app.peer().hits("/Veltrox/news-10232.html"), opened + 1);
}

TEST_F(BrowserPage, OnlyThePagesOwnGetIsCheckedAndNothingIsAskedTwice) {
    rig.open(rig.page("/Veltrox/news-10232.html"));

    // A missing sub-frame leaves the page alone.
    rig.run("var f = document.createElement('iframe'); f.onload = function() { window.frameDone = 'yes'; };"
            "f.src = '" +
            rig.page("/Veltrox/none.html") + "'; document.body.appendChild(f)");
    ASSERT_TRUE(rig.waitFor([&] { return rig.run("String(window.frameDone)") == "yes"; }));
    EXPECT_EQ(rig.app.peer().hits("/Veltrox/none.html"), 1);
    EXPECT_FALSE(rig.shown("webErrorView"));

    // A form's POST answered with 500 shows the server's answer, posted once.
    rig.app.peer().script(
        "/forms/feedback",
        peer::Script::rawBody("<html><head><title>稍后再试</title></head><body></body></html>")
            .withStatus(500));
    rig.run("var form = document.createElement('form'); form.method = 'post'; form.action = '" +
            rig.page("/forms/feedback") + "'; document.body.appendChild(form); form.submit()");
    ASSERT_TRUE(
        rig.waitFor([&] { return !rig.web->isLoading() && rig.run("document.title") == "稍后再试"; }));
    EXPECT_FALSE(rig.shown("webErrorView"));
    EXPECT_EQ(rig.app.peer().hits("/forms/feedback"), 1);
}

TEST_F(BrowserPage, TheSpinnerShowsWhileAPageLoads) {
    // The page is held at the server until the spinner has been seen.
    rig.app.peer().hold("/Veltrox/news-10232.html");
    rig.push(rig.page("/Veltrox/news-10232.html"));
    ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().heldAnswers() == 1; }));
    ASSERT_TRUE(rig.waitFor([&] { return rig.spinner() != nullptr; }));
    EXPECT_TRUE(rig.spinner()->isSpinning());
    EXPECT_EQ(rig.spinner()->superview(), rig.browser->view());
    rig.app.peer().release("/Veltrox/news-10232.html");
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/news-10232.html")));
    EXPECT_FALSE(rig.spinner());
}

TEST_F(BrowserPage, TheBridgeFormsReachTheAppIntact) {
    rig.app.storeSession();
    rig.app.peer().script("IF00041004", peer::Script::rejection("1", "无分享内容").always());
    rig.open(rig.page("/Veltrox/bridge.html"));
    EXPECT_FALSE(rig.shown("webShare"));

    rig.run("document.getElementById('share').click()");
    ASSERT_TRUE(rig.waitFor([&] { return rig.shown("webShare"); }));
    const auto& info = *rig.browser->favorInfo();
    EXPECT_EQ(info.shareUrl, rig.page("/Veltrox/bridge.html"));
    EXPECT_EQ(info.shareTitle, "轨道交通服务 一页看全");
    EXPECT_EQ(info.sharePic, rig.page("/images/news_10231.jpg"));
    EXPECT_EQ(info.shareContent, "新线开通、运营调整和车站活动");

    struct Case {
        const char* link;
        const char* scene;
        std::vector<std::pair<const char*, std::string>> properties;
    };
    const nlohmann::json pictures = {
        {{"src", rig.page("/images/gallery_20015.jpg")}, {"des", "灯火里的站台"}},
        {{"src", rig.page("/images/news_10231.jpg")}, {"des", "东延段新站"}}};
    for (const Case& c : {Case{"gallery", "pictureListController", {{"pId", "20015"}}},
                          Case{"topic", "specialController", {{"newsId", "30008"}}},
                          Case{"photos",
                               "pictureListController",
                               {{"webImgIndex", "1"}, {"pId", "10231"}, {"webImgList", pictures.dump()}}}}) {
        rig.run(std::string("document.getElementById('") + c.link + "').click()");
        ASSERT_TRUE(rig.waitFor([&] { return rig.top() != rig.browser; })) << c.link;
        auto opened = rig.top();
        EXPECT_EQ(opened->sceneIdentifier(), c.scene);
        for (const auto& [key, value] : c.properties)
            EXPECT_EQ(handedOver(opened, key), value) << c.link << " " << key;
        rig.stack()->popViewControllerAnimated(false);
    }
    EXPECT_EQ(rig.shownAddress().find(rig.page("/Veltrox/bridge.html")), 0u) << "bridge links never load";
}

TEST_F(BrowserPage, APhotoListNestedTooDeepOpensTheGalleryWithoutIt) {
    // Any page on the hotspot may call the bridge: a list 100,000 levels deep (a 600 KB address)
    // is refused by the JSON reader, and the gallery falls back to the page's content id.
    rig.app.storeSession();
    rig.open(rig.page("/Veltrox/bridge.html"));
    rig.run("Veltrox.showPhoto(0, '['.repeat(100000) + ']'.repeat(100000))");
    ASSERT_TRUE(rig.waitFor([&] { return rig.top() != rig.browser; }));
    EXPECT_EQ(rig.top()->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(handedOver(rig.top(), "webImgList"), "[]");
    EXPECT_EQ(handedOver(rig.top(), "pId"), "10231");
}

TEST_F(BrowserPage, APageCallingTheBridgeInALoopOpensOneScreenUntilThePassengerIsBack) {
    // 200 calls of the picture viewer, 5 ms apart, then share data that arrives after all of them.
    const size_t depth = rig.stack()->viewControllers().size() + 1;
    rig.open(rig.page("/Veltrox/bridge-loop.html"));
    ASSERT_TRUE(rig.waitFor([&] { return rig.browser->favorInfo()->shareTitle == "done"; }));
    rig.app.runUntilAtRest();
    EXPECT_EQ(rig.stack()->viewControllers().size(), depth + 1);
    EXPECT_EQ(rig.top()->sceneIdentifier(), "pictureListController");

    rig.app.advance(0.5); // the gallery comes in before the passenger can tap it
    ASSERT_TRUE(rig.app.tapId("galleryBack"));
    rig.app.advance(1.0);
    ASSERT_EQ(rig.top(), rig.browser);
    rig.run("Veltrox.showPhoto(0, '[]')");
    ASSERT_TRUE(rig.waitFor([&] { return rig.top() != rig.browser; }));
    EXPECT_EQ(rig.top()->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(rig.stack()->viewControllers().size(), depth + 1);
}

TEST_F(BrowserPage, TheTipBarAndTheCloseButtonFollowThePage) {
    platform::UserDefaults::standard().setString("SSID", "");
    rig.open(rig.page("/Veltrox/news-10232.html"));
    EXPECT_FALSE(rig.shown("webTips"));
    EXPECT_FALSE(rig.shown("webClose"));
    rig.run("window.location.href = '" + rig.page("/pages/ad/launch.html") + "'");
    ASSERT_TRUE(rig.waitForPage(rig.page("/pages/ad/launch.html")));
    EXPECT_TRUE(rig.shown("webTips"));
    EXPECT_TRUE(rig.app.screenShows("您目前正在使用移动数据网络，将耗费较多数据流量"));
    EXPECT_TRUE(rig.shown("webClose"));
    EXPECT_EQ(rig.shownAddress(), rig.page("/pages/ad/launch.html"));
    // The page starts under the tip, so the tip covers none of it; closed, the page takes its place.
    EXPECT_GE(rig.web->frame().minY(), platform::Inspector::findId("webTips")->frame().maxY());
    EXPECT_EQ(rig.web->frame().maxY(), rig.browser->view()->bounds().maxY());
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("webTipsClose")));
    EXPECT_FALSE(rig.shown("webTips"));
    EXPECT_EQ(rig.web->frame(), rig.browser->view()->bounds());
}

TEST_F(BrowserPage, TheHomePageSlidesInTheStartOverlayInstead) {
    rig.open(rig.page("/Veltrox/news-10232.html"));
    rig.run("window.location.href = '" + rig.page("/Veltrox/home.html") + "'");
    // The overlay hides the bar as it starts to slide in from under the screen.
    ASSERT_TRUE(rig.waitFor([&] { return rig.stack()->isNavigationBarHidden(); }));
    rig.app.advance(0.5);
    auto overlay = platform::Inspector::findId("webWiFiView");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->frame().minY(), 0) << "slides in over the page";
    EXPECT_EQ(rig.shownAddress(), rig.page("/Veltrox/home.html"));

    // Back on the overlay goes back a page while there is one, then leaves.
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("webWiFiBack")));
    EXPECT_FALSE(rig.stack()->isNavigationBarHidden());
    EXPECT_LT(overlay->frame().minY(), 0);
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/news-10232.html")));
    EXPECT_EQ(rig.top(), rig.browser);
}

} // namespace
} // namespace veltrox::test
