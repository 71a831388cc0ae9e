// What the browser's tests stand on, held by each fixture: the whole app launched on virtual time
// against the peer (AppHarness: the peer's web pages, portal and probes stand in for the operator's,
// and the main tab bar with its Wi-Fi tab is up), and the browser opened on a tab's navigation stack.
//
//     class BrowserPage : public testing::Test {
//     protected:
//         BrowserRig rig;
//     };
//     TEST_F(BrowserPage, ...) { rig.open(rig.page("/Veltrox/bridge.html")); EXPECT_TRUE(rig.star()); }
#pragma once

#include "tests/apphelp/AppHarness.h"

#include "WiFi/WebViewController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform {
class Button;
class NavigationController;
} // namespace platform

namespace veltrox::test {

class BrowserRig {
public:
    BrowserRig();
    ~BrowserRig();
    BrowserRig(const BrowserRig&) = delete;
    BrowserRig& operator=(const BrowserRig&) = delete;

    // The peer's web page at `path` ("/Veltrox/bridge.html").
    std::string page(const std::string& path) { return app.peer().webBaseUrl() + path; }
    // Opens the browser on `url` and waits until its first page has finished loading.
    std::shared_ptr<WebViewController> open(const std::string& url,
                                            std::shared_ptr<FavorInfo> info = nullptr);
    // Pushes the browser on `url` without waiting, and takes its page ("webView") off the screen.
    std::shared_ptr<WebViewController> push(const std::string& url);
    // Waits until the browser shows `url` (up to its query) and has finished loading it.
    bool waitForPage(const std::string& url);
    // Runs `script` in the page (a click on a link, say).
    std::string run(const std::string& script);
    // The address the page shows.
    std::string shownAddress() const;
    // The frontmost visible view with the accessibility id `id` as a `T`, nullptr when none shows.
    template <typename T = platform::View> static std::shared_ptr<T> shownId(const std::string& id) {
        return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
    }
    // Whether a view with the accessibility id `id` shows.
    static bool shown(const std::string& id) { return platform::Inspector::findId(id) != nullptr; }
    // The spinner over the page while it loads, nullptr when none shows.
    static std::shared_ptr<platform::LoadingSpinner> spinner();
    // Pages come from the web process: the longer wait for the web.
    bool waitFor(const std::function<bool()>& done) {
        return app.runUntil(done, platform::test::TestEnvironment::kWebWait);
    }

    std::shared_ptr<platform::NavigationController> stack() const;
    std::shared_ptr<platform::ViewController> top() const;
    // The statistics counter `name` as "typeId:count" rows joined by ",", "" when none.
    static std::string counter(const std::string& name);
    // Whether a toast with `text` is on the window (toasts fade from the start, so the screen
    // text does not list them).
    static bool toasted(const std::string& text);
    // Whether the local favourites table holds `id` for the logged-on user.
    static bool isLocalFavor(const std::string& id);

    // ---- The bar's star and share button
    // The sharing apps the share panel offers are installed.
    static void installShareApps();
    // The star and the share button on the bar, nullptr while not shown.
    static std::shared_ptr<platform::Button> star();
    static std::shared_ptr<platform::Button> shareButton();
    // Whether the share button shows, taking taps.
    static bool shareEnabled();
    // Taps the star and waits for the answer.
    void tapStar();
    // Whether the busy overlay covers the screen, as the inspector lists it.
    static bool busy();
    // The status the last change of a favourite sent.
    std::string sentStatus() { return app.peer().requests("IF00021015").back().body.value("status", ""); }

    AppHarness app;
    std::shared_ptr<WebViewController> browser;
    // The browser's page as the screen showed it when it opened: it stays the page's view while
    // the error view or the start overlay covers it.
    std::shared_ptr<platform::WebView> web;
};

} // namespace veltrox::test
