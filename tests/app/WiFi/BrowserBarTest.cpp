// The browser's navigation bar as the passenger sees it: the screen text lists on the bar what the
// screenshot draws there, and the page-back button is the app's green arrow.
#include "BrowserRig.h"

#include "Common/Views/ScreenKit.h"
#include "WiFi/WebNavigationPolicy.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "tests/support/ScreenPixels.h"

#include <sstream>

namespace veltrox::test {
namespace {

class BrowserBar : public testing::Test {
protected:
    BrowserRig rig;
};

// The screen text's line of the navigation bar.
std::string barLine() {
    std::istringstream lines(platform::Inspector::screenText());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("nav:", 0) == 0) return line;
    return {};
}

TEST_F(BrowserBar, ListsWhatItDrawsAndGoesBackByTheAppsArrow) {
    struct Case {
        const char* path;
        bool loggedOn;
        const char* ssid;
        bool closeShown; // the page left the app's own pages (and is on mobile data)
    };
    const Case cases[] = {
        {"/Veltrox/news-10232.html", false, "Veltrox", false},
        {"/Veltrox/bridge.html", true, "Veltrox", false},
        {"/pages/ad/launch.html", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.loggedOn) rig.app.storeSession();
        platform::UserDefaults::standard().setString("SSID", c.ssid);
        rig.open(rig.page(c.path));
        rig.app.advance(1.0);
        const std::string line = barLine();
        EXPECT_EQ(line.rfind("nav: [返回]", 0), 0u) << line;
        // Each optional item is listed on the bar exactly when it is found by its id and drawn;
        // an item not shown leaves no title on the bar.
        const std::pair<const char*, const char*> items[] = {
            {"webClose", "[关闭]"}, {"webShare", "[分享]"}, {"webFavor", "收藏]"}};
        for (const auto& [id, title] : items) {
            auto button = rig.shownId<platform::Button>(id);
            if (!button) {
                EXPECT_EQ(line.find(title), std::string::npos) << id << ": " << line;
                continue;
            }
            const bool drawn = platform::Inspector::drawnPixels(*button) > 0;
            EXPECT_TRUE(drawn) << id;
            EXPECT_NE(line.find(button->inspectionLine()), std::string::npos) << id << ": " << line;
        }
        EXPECT_EQ(line.find("[关闭]") != std::string::npos, c.closeShown) << line;

        // The back arrow is drawn in the app's green.
        auto back = platform::Inspector::findId("webBack");
        ASSERT_TRUE(back);
        platform::test::ScreenPixels screen;
        EXPECT_GT(screen.count(back->convertRect_toView(back->bounds(), nullptr), ScreenKit::green(), 0.1),
                  20);
        ASSERT_TRUE(platform::Inspector::tap(back));
        rig.app.advance(1.0);
        ASSERT_TRUE(rig.waitFor([&] { return rig.top() != rig.browser; }));
    }
}

// A page that answers 404 or 500 is no page: the bar and the tip stay as the last page left them,
// and it is not the page to return to. A page that answers changes them.
TEST_F(BrowserBar, AnErrorPageChangesNeitherTheBarNorThePageToReturnTo) {
    platform::UserDefaults::standard().setString("SSID", ""); // mobile data
    rig.open(rig.page("/Veltrox/news-10232.html"));
    const std::string own = rig.shownAddress();
    ASSERT_EQ(own.rfind(rig.page("/Veltrox/news-10232.html"), 0), 0u);
    const auto tipShown = [&] {
        return rig.app.screenShows(std::string(WebNavigationPolicy::kMobileDataTip));
    };
    EXPECT_EQ(barLine().find("[关闭]"), std::string::npos);
    EXPECT_FALSE(tipShown());

    rig.app.peer().script("/pages/broken.html", peer::Script::usual().withStatus(500));
    for (const char* missing : {"/pages/none.html", "/pages/broken.html"}) {
        SCOPED_TRACE(missing);
        rig.run(std::string("window.location.href = '") + rig.page(missing) + "'");
        ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().hits(missing) == 1 && !rig.web->isLoading(); }));
        rig.app.advance(1.0);
        // The status check answers on its own thread: wait for the error view it brings.
        ASSERT_TRUE(rig.waitFor([&] { return bool(platform::Inspector::findId("webErrorView")); }));
        EXPECT_EQ(barLine().find("[关闭]"), std::string::npos) << barLine();
        // The tip, under the error view, stays closed: the page keeps the whole view.
        EXPECT_EQ(rig.web->frame(), rig.browser->view()->bounds());
        EXPECT_EQ(rig.shownAddress(), own) << "the page stays";
    }

    // The error view's tap opens the first page again; a page that answers changes the bar.
    ASSERT_TRUE(rig.app.tapId("webErrorView"));
    ASSERT_TRUE(rig.waitForPage(rig.page("/Veltrox/news-10232.html")));
    rig.run("window.location.href = '" + rig.page("/pages/ad/launch.html") + "'");
    ASSERT_TRUE(rig.waitForPage(rig.page("/pages/ad/launch.html")));
    rig.app.advance(1.0);
    EXPECT_NE(barLine().find("[关闭]"), std::string::npos) << barLine();
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(rig.shownAddress(), rig.page("/pages/ad/launch.html"));
}

} // namespace
} // namespace veltrox::test
