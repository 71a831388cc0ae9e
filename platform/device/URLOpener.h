// The phone's "open this URL in another app": which URL schemes the phone can open and the URLs
// the app asked it to open.
//
// Nothing is ever run: an opened URL is only recorded, for tests and the simulator to look at.
// Web pages ("http", "https") and the system settings ("prefs") can always be opened; another
// app's scheme ("weixin", "mqq", "alipay") only while that app is installed, which the simulated
// side chooses. Schemes compare without case. Main thread.
//
//     if (URLOpener::shared().canOpenURL("weixin://")) ...
//     URLOpener::shared().openURL("prefs:root=WIFI");
//     SimulatedApps::install("mqq");                 // tests: QQ is on the phone now
#pragma once

#include <set>
#include <string>
#include <vector>

namespace platform {

class URLOpener {
public:
    static URLOpener& shared();

    // The scheme of `url` in lower case ("weixin" of "WeiXin://x"), or "" when it has none.
    static std::string schemeOf(const std::string& url);

    bool canOpenURL(const std::string& url) const;
    // Opens `url` when canOpenURL() allows it: records it and returns true. Otherwise false and
    // nothing is recorded.
    bool openURL(const std::string& url);

    // Every URL opened so far, oldest first.
    const std::vector<std::string>& openedURLs() const { return m_opened; }

    // No app installed, nothing opened.
    void resetForTesting();

private:
    template <typename T> friend T& sharedKit();
    URLOpener() = default;
    friend class SimulatedApps;
    std::set<std::string> m_installed; // lower-case schemes
    std::vector<std::string> m_opened;
};

// The simulated side: the apps installed on the phone, by the URL scheme they answer.
class SimulatedApps {
public:
    static void install(const std::string& scheme);
    static void uninstall(const std::string& scheme);
    static bool isInstalled(const std::string& scheme);
};

} // namespace platform
