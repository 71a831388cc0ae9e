// What the browser's own start of the free Wi-Fi (WebWiFiLogon) asks of the browser. Main thread,
// only while the browser lives.
#pragma once

#include "WiFi/AdvertSlotFields.h"

#include <string>

namespace veltrox {

class WebWiFiLogonHost {
public:
    virtual ~WebWiFiLogonHost() = default;
    // Load the portal page (an http(s) address) into the browser's visible web view; its finished
    // and failed loads go back to WebWiFiLogon.
    virtual void webWiFiLogonLoadPortalPage(const std::string& url) = 0;
    // The advert's "详细了解" was tapped and its countdown halted: show the bar and open the page;
    // answers whether the page opened.
    virtual bool webWiFiLogonOpenAdvertPage(const AdvertSlotFields& fields) = 0;
    // The start is over and the start button may be used again. `granted`: the free period was
    // granted; slide the overlay away and load the page the user wanted again.
    virtual void webWiFiLogonDidEnd(bool granted) = 0;
};

} // namespace veltrox
