/*
 * Launches the app for the browser tests, opens browsers on the selected tab's navigation stack
 * and reads back what they show. open() and push() store the browser and its web view in the rig,
 * and the page helpers work on that stored view, so one of the two has to run first. The remaining
 * helpers look at the screen, the local database or the requests the peer received. Waiting is
 * done by polling a condition, while animations need virtual time moved on explicitly.
 */
#include "BrowserRig.h"

#include "Common/Util/SQLiteUtil.h"
#include "app/MainTabBar.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace veltrox::test {

BrowserRig::BrowserRig() {
    // The news tab's first-run guide would cover the screen.
    platform::UserDefaults::standard().setString("first_start1", "1");
    // The launch follows the stored default, and the tab bar follows the launch; the second of
    // virtual time then lets the bar settle before a test looks at it.
    app.launch();
    MainTabBar::showMainTabBar();
    app.advance(1.0);
}

BrowserRig::~BrowserRig() {
    // Lets go of the page and then its browser while the app harness still stands.
    web.reset();
    browser.reset();
}

std::shared_ptr<platform::NavigationController> BrowserRig::stack() const {
    // Needs a key window, which is there once the constructor has run. The result is null when the
    // root is no tab bar or the selected tab holds no navigation controller.
    auto bar = std::dynamic_pointer_cast<platform::TabBarController>(
        platform::Window::keyWindow()->rootViewController());
    return bar ? std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController())
               : nullptr;
}

std::shared_ptr<platform::ViewController> BrowserRig::top() const {
    auto navigation = stack();
    return navigation ? navigation->topViewController() : nullptr;
}

std::shared_ptr<WebViewController> BrowserRig::open(const std::string& url, std::shared_ptr<FavorInfo> info) {
    browser = WebViewController::open(stack(), url, std::move(info), false);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The null check below therefore keeps a failed opening from waiting for a page that cannot
    // come.
    EXPECT_TRUE(browser);
    web = shownId<platform::WebView>("webView");
    EXPECT_TRUE(web) << "the page shows as the browser opens";
    if (browser && web) {
        EXPECT_TRUE(waitForPage(url)) << url;
    }
    return browser;
}

std::shared_ptr<WebViewController> BrowserRig::push(const std::string& url) {
    // Replaces the rig's hold on an earlier browser and page: from here on waitForPage() and run()
    // refer to the new one.
    browser = WebViewController::open(stack(), url, nullptr, false);
    EXPECT_TRUE(browser);
    web = shownId<platform::WebView>("webView");
    EXPECT_TRUE(web) << "the page shows as the browser opens";
    return browser;
}

bool BrowserRig::waitForPage(const std::string& url) {
    return waitFor([&] {
        // Both the web view and the spinner have to be done. Without a page the condition stays
        // false and the wait runs out.
        if (!web || web->isLoading() || spinner()) return false;
        std::string shown = web->request().url;
        // Compares only the beginning, so waiting for ".../station.html" also accepts
        // ".../station.html?userAccount=100001".
        return shown.compare(0, url.size(), url) == 0;
    });
}

std::string BrowserRig::run(const std::string& script) {
    return web ? web->stringByEvaluatingJavaScriptFromString(script) : "<no page>";
}

std::string BrowserRig::shownAddress() const {
    return web ? web->request().url : "<no page>";
}

std::shared_ptr<platform::LoadingSpinner> BrowserRig::spinner() {
    return platform::Inspector::find<platform::LoadingSpinner>();
}

std::string BrowserRig::counter(const std::string& name) {
    auto& db = SQLiteUtil::sharedInstance();
    // "-" tells a database that did not open from a counter without rows, which gives "".
    if (!db.openDataBase()) return "-";
    auto all = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    std::string rows;
    for (const auto& row : all)
        if (row[0] == name) rows += (rows.empty() ? "" : ",") + row[1] + ":" + row[2];
    // Rows of the same name are joined in the order the table returns them, as in "A0009001:1" for
    // a single one.
    return rows;
}

bool BrowserRig::toasted(const std::string& text) {
    auto window = platform::Window::keyWindow();
    if (!window) return false;
    // Looks exactly two levels below the window, for a label inside one of its direct subviews,
    // and the text has to match in full.
    for (const auto& layer : window->subviews())
        for (const auto& inner : layer->subviews())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(inner);
                label && label->text() == text)
                return true;
    return false;
}

bool BrowserRig::isLocalFavor(const std::string& id) {
    auto& db = SQLiteUtil::sharedInstance();
    // A database that does not open also reads as "not a favourite".
    if (!db.openDataBase()) return false;
    bool found = !db.getFavor(id).empty();
    db.closeDataBase();
    return found;
}

void BrowserRig::installShareApps() {
    auto& application = platform::Application::shared();
    application.setSchemeInstalled("mqq", true);
    application.setSchemeInstalled("weixin", true);
}

std::shared_ptr<platform::Button> BrowserRig::star() {
    return shownId<platform::Button>("webFavor");
}

std::shared_ptr<platform::Button> BrowserRig::shareButton() {
    return shownId<platform::Button>("webShare");
}

bool BrowserRig::shareEnabled() {
    auto share = shareButton();
    return share && share->isEnabled();
}

void BrowserRig::tapStar() {
    // Counted before the tap, so that a request from an earlier tap cannot satisfy the wait. A
    // failed ASSERT here leaves only this method; the calling test goes on.
    size_t before = app.peer().requests("IF00021015").size();
    ASSERT_TRUE(platform::Inspector::tap(star()));
    ASSERT_TRUE(app.waitForRequests("IF00021015", before + 1));
    // The answer hides the overlay, which fades out on the loop's clock.
    for (int i = 0; i < 200 && busy(); ++i) {
        // Each round moves the clock on by 0.1 seconds, so 200 rounds give the overlay at most 20
        // virtual seconds to go before the check below fails.
        app.runUntilAtRest(0.02);
        app.advance(0.1);
    }
    ASSERT_FALSE(busy());
}

bool BrowserRig::busy() {
    return platform::Inspector::screenText().find("hud: 加载中") != std::string::npos;
}

} // namespace veltrox::test
