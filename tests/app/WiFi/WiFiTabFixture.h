// What the Wi-Fi tab's fixtures share, held as a member: the whole app launched against the peer on
// virtual time, the main tab bar put up directly (no launch advert), the fixture account logged on
// and the phone on the operator hotspot, with helpers to show the tab and to grant time; and free
// helpers that read the screen.
//
//     class WiFiAway : public testing::Test {
//     protected:
//         WiFiTab wifi;
//         AppHarness& app = wifi.app;
//     };
#pragma once

#include "tests/apphelp/AppHarness.h"

#include "WiFi/WiFiController.h"

#include "platform/foundation/PlistValue.h"
#include "platform/ui/Inspector.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {
class TabBarController;
class View;
} // namespace platform

namespace veltrox::test {

std::string stored(const std::string& key);
// Today's online seconds in the day record (user.plist), 0 without one.
int64_t todaySeconds();
// The usage counter `name` of `typeId` (0 when it was never counted).
int64_t statistic(const std::string& name, const std::string& typeId);
// The view with the accessibility id `id` that shows on screen, as a T; nullptr when none does.
template <typename T = platform::View> std::shared_ptr<T> shown(const std::string& id) {
    return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
}
// The text of the label `id` on screen; "<not shown>" when it does not show.
std::string textOf(const std::string& id);
// How the control `id` on screen stands: "enabled", "disabled" or "<not shown>".
std::string standing(const std::string& id);

class WiFiTab {
public:
    WiFiTab();
    ~WiFiTab();

    // Puts up the main tab bar and selects the Wi-Fi tab (loading it); answers the tab.
    std::shared_ptr<WiFiController> showTab();
    std::shared_ptr<platform::TabBarController> tabBar() const;
    // The phone on (or off) the operator hotspot, as the delegate's probe leaves it; `notify` posts
    // "wifiNotification" as the delegate does after a change.
    void setHotspot(bool on, bool notify = false);
    // Asks for a grant of `type` as the portal log-on or the extension advert does at its end.
    void askGrant(const std::string& type);
    // Asks for a grant of `type`, which the peer answers with `time` (as the server sends it); waits
    // until the tab has applied it.
    void grant(const nlohmann::json& time, const std::string& type = "0");
    // Waits (real time) until `count` requests of `tid` reached the peer and their replies landed.
    bool waitForReplies(const std::string& tid, size_t count);
    // Whether a text shows anywhere on screen, toasts included.
    bool shows(const std::string& text) const {
        return app.screenShows(text) || AppHarness::windowHoldsLabel(text);
    }
    // How many pixels of a screenshot of the window, inside `view`, are drawn in a clear green (the
    // Wi-Fi glyph's colour).
    int greenPixelsIn(const platform::View& view) const;
    // The session the tab runs: its phase, seconds left, ring and ripples, debounce.
    const WiFiTabSession::State& state() const { return tab->session->state(); }

    AppHarness app;
    std::shared_ptr<WiFiController> tab;
};

} // namespace veltrox::test
