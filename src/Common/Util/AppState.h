// The app-wide state the screens share: the advert slots and the news adverts' rotation records,
// the playing advert, the portal's values, the hotspot state, the signed-in profile, a content push
// waiting to be opened and the shake switch. The application delegate keeps it (app/AppDelegate is
// an AppState); screens reach it through AppState::shared() and so never depend on the delegate's
// class. Without such a delegate (a screen on its own in a test) shared() is nullptr and screens
// read nothing and keep nothing.
//
// Main thread, except isInnerIP(), which may be read from any thread.
//
//     if (auto app = AppState::shared(); app && app->advertList) show(app->advertList->ad0009);
#pragma once

#include "Model/AdvertInfo.h"
#include "Model/AdvertList.h"
#include "Model/UserInfo.h"

#include "platform/device/Forward.h"
#include "platform/ui/Forward.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace veltrox {

class AppState {
public:
    virtual ~AppState() = default;

    // The shared application's delegate, when it keeps the app's state.
    static std::shared_ptr<AppState> shared();
    // The shared application delegate's window; nullptr without one.
    static std::shared_ptr<platform::Window> mainWindow();
    // The scene on top of the key window (or of the first normal-level window).
    static std::shared_ptr<platform::ViewController> activityViewController();
    // One of the operator's SSIDs (the setting "operatorSSIDs"), compared exactly.
    static bool isOperatorSSID(const std::string& ssid);

    std::shared_ptr<AdvertList> advertList;
    std::shared_ptr<platform::MediaPlayer> movie;
    bool isBackground = false;
    bool isPlay = false;
    std::string nasIp;
    std::string userIp;
    // Rotation records of the advert rows of news lists, by news id (see NewsAdRotation).
    std::map<std::string, AdvertInfo> advDict;
    std::string pushFlg;
    std::shared_ptr<UserInfo> userInfo;
    bool isShake = false;
    bool shakeTipsFlg = false;
    nlohmann::json pushDict; // null until a content push launched the app

    // Inside the operator's network: the gateway probe answered the success text.
    virtual bool isInnerIP() const = 0;
    // Opens the content of the push the app was launched from (type "0" to "3") on top of
    // `navigation`; false (and nothing opened) for any other payload. A web page of no address
    // opens the browser on an empty page.
    virtual bool openPushContent(const nlohmann::json& payload,
                                 const std::shared_ptr<platform::NavigationController>& navigation) = 0;

protected:
    AppState() = default;
    AppState(const AppState&) = default;
    AppState& operator=(const AppState&) = default;
};

} // namespace veltrox
