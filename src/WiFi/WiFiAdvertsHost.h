// What the Wi-Fi tab's adverts and portal log-on (WiFiAdverts) ask of the tab. Main thread, only
// while the tab lives.
#pragma once

#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class WiFiAdvertsHost {
public:
    virtual ~WiFiAdvertsHost() = default;
    // The log-on pre-roll is over: show that the tab connects, then call WiFiAdverts::connectPortal.
    virtual void advertsBeginConnecting() = 0;
    // Ask the server for a grant: "0" or "2" from the portal log-on, "1" near the end of the
    // extension pre-roll.
    virtual void advertsRequestGrant(const std::string& type) = 0;
    // The portal log-on failed: `toast` tells the passenger why; back to the idle state.
    virtual void advertsPortalDidFail(const std::string& toast) = 0;
    // Where advert pages are pushed.
    virtual std::shared_ptr<platform::NavigationController> advertsNavigation() = 0;
};

} // namespace veltrox
