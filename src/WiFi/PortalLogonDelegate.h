// What a captive-portal log-on asks of the screen that runs it (the Wi-Fi tab, the in-app browser).
// Called on the main thread, only while the screen lives.
#pragma once

#include <string>

namespace veltrox {

class PortalLogonDelegate {
public:
    virtual ~PortalLogonDelegate() = default;
    // Load the portal page at `url` (an http(s) address) into the screen's web view; its finished
    // or failed load goes back to PortalLogon::webViewDidFinishLoad / webView_didFailLoadWithError.
    virtual void portalLogonLoadPortalPage(const std::string& url) = 0;
    // Ask the server for the free period: "2" when the phone was already through the portal, "0"
    // after the portal page gave its values. Asked at most once per start.
    virtual void portalLogonRequestGrant(const std::string& type) = 0;
    // The log-on failed: tell the passenger `toast` (or hold it while the app is in the background)
    // and put the screen back to where a new start can begin.
    virtual void portalLogonDidFail(const std::string& toast) = 0;
};

} // namespace veltrox
