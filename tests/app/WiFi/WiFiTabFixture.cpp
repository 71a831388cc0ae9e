/*
 * Drives the launched app for the Wi-Fi tab's tests and reads back what it stored and drew. The
 * constructor prepares the session and launches; showTab then finds the tab controller and keeps
 * it in `tab`, which askGrant, grant and state() dereference, so it has to come first. The free
 * helpers need no fixture object: they read the user defaults, the day record, the statistics
 * database or the screen.
 */
#include "tests/app/WiFi/WiFiTabFixture.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "WiFi/WiFiGrant.h"
#include "app/HotspotProbe.h"
#include "app/MainTabBar.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace veltrox::test {

WiFiTab::WiFiTab() {
    // Session and overlay flag go in before launch, so the app finds both when it starts.
    app.storeSession();
    // The first-run overlay is a case of its own: every other test starts without it.
    platform::UserDefaults::standard().setString("first_start2", "1");
    app.launch();
}

WiFiTab::~WiFiTab() {
    // Lets go of the fixture's reference to the tab while `app` is still alive.
    tab.reset();
}

std::shared_ptr<WiFiController> WiFiTab::showTab() {
    MainTabBar::showMainTabBar({}, MainTabBar::FirstTab::News);
    auto tabs = tabBar();
    if (!tabs) return nullptr;
    // The bar opens on News, so the switch to index 0 is a real change of tab.
    tabs->userSelectedIndex(0);
    app.advance(0.5); // the tab switch and the page's first layout
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0));
    tab = nav ? std::dynamic_pointer_cast<WiFiController>(nav->viewControllers().front()) : nullptr;
    return tab;
}

std::shared_ptr<platform::TabBarController> WiFiTab::tabBar() const {
    auto window = app.delegate()->window();
    return std::dynamic_pointer_cast<platform::TabBarController>(window ? window->rootViewController()
                                                                        : nullptr);
}

// The SSID and the probe change before the post, so a handler of the notification finds the new
// state.
void WiFiTab::setHotspot(bool on, bool notify) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString("SSID", on ? "Veltrox" : "");
    (void)defaults.synchronize();
    app.delegate()->hotspotProbe().setInnerIP(on);
    if (notify) platform::NotificationCenter::defaultCenter().post("wifiNotification");
}

void WiFiTab::askGrant(const std::string& type) {
    static_cast<WiFiAdvertsHost&>(*tab).advertsRequestGrant(type);
}

// The reply is scripted before the request goes out. A failed wait ends only this method, not the
// calling test.
void WiFiTab::grant(const nlohmann::json& time, const std::string& type) {
    app.peer().script("IF00161002", peer::Script::body({{"time", time}}));
    // Cleared so that a "1" left by an earlier grant can't end the wait at once.
    platform::UserDefaults::standard().setString("canRemind", "");
    askGrant(type);
    // A granted time stores "canRemind" and is applied to the tab in the same turn of the loop.
    ASSERT_TRUE(app.runUntil([] { return stored("canRemind") == "1"; }));
}

bool WiFiTab::waitForReplies(const std::string& tid, size_t count) {
    if (!app.waitForRequests(tid, count)) return false;
    app.runUntilAtRest(); // the reply's decryption and its callback on the main thread
    return true;
}

std::string stored(const std::string& key) {
    return platform::UserDefaults::standard().stringForKey(key).value_or("<none>");
}

int64_t todaySeconds() {
    auto record = WiFiUtil::getWiFiTime();
    if (!record) return 0;
    auto time = record->find("time");
    return time == record->end() ? 0 : WiFiGrant::integerValue(std::optional(time->second)).value_or(0);
}

// A database that won't open gives -1, which keeps it apart from a counter that is 0.
int64_t statistic(const std::string& name, const std::string& typeId) {
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return -1;
    auto rows = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    for (const auto& row : rows)
        if (row[0] == name && row[1] == typeId) return std::stoll(row[2]);
    return 0;
}

int WiFiTab::greenPixelsIn(const platform::View& view) const {
    auto window = app.delegate()->window();
    // At scale 1.0 a point is a pixel, so the view's area in window coordinates indexes the shot
    // directly.
    auto shot = platform::ViewRenderer::render(*window, 1.0, platform::Opacity::Opaque);
    const auto area = view.convertRect_toView(view.bounds(), window.get());
    int green = 0;
    for (int y = int(area.y()); y < int(area.maxY()); ++y)
        for (int x = int(area.x()); x < int(area.maxX()); ++x) {
            const auto pixel = shot->pixelAt(x, y);
            // Green must lead both other channels by more than 0.2: (0.3, 0.8, 0.3) counts, while
            // white and grey have no lead and don't.
            if (pixel.green > pixel.red + 0.2 && pixel.green > pixel.blue + 0.2) ++green;
        }
    return green;
}

std::string textOf(const std::string& id) {
    auto label = shown<platform::Label>(id);
    return label ? label->text() : "<not shown>";
}

std::string standing(const std::string& id) {
    auto control = shown<platform::Control>(id);
    if (!control) return "<not shown>";
    return control->isEnabled() ? "enabled" : "disabled";
}

} // namespace veltrox::test
