// What the browser's chrome shows for the page it is on, without a screen: the close button and
// the mobile-data tip bar, the page worth returning to, the content id the page declares, and
// whether the star and the share button show.
//
// A navigation the policy lets through changes the chrome only once its answer is known: an
// error page (a GET answered 404 or 500) is no page, so it changes neither the bar, the tip nor
// the page to return to. Refused navigations that carry chrome (the photo viewer, ignored
// addresses) change it at once. Both start hidden; the tip's own close button hides it.
//
//     chrome.allowed(policyAnswer);               // held
//     if (chrome.answered("GET", 200)) draw();    // applied
#pragma once

#include "Model/FavorInfo.h"
#include "WiFi/WebNavigationPolicy.h"

#include <string>
#include <vector>

namespace veltrox {

class BrowserChrome {
public:
    // Whether an answer shows the error view in place of the page.
    static bool isErrorAnswer(const std::string& httpMethod, int statusCode);

    // A navigation the web view takes: its chrome waits for its answer.
    void allowed(WebNavigationAction action);
    // The answer to the page's load: false for an error answer, which drops the held chrome;
    // otherwise the held chrome applies.
    bool answered(const std::string& httpMethod, int statusCode);
    // Applies the chrome held (a load that ended without a status: a file, data, a load cut
    // short). True when there was any.
    bool applyHeld();
    // A refused navigation's chrome, at once.
    void apply(const WebNavigationAction& action);
    void closeTip() { m_tipShown = false; }

    bool closeShown() const { return m_closeShown; }
    bool tipShown() const { return m_tipShown; }
    // The last page worth returning to (not the portal probe, not a portal-server page).
    const std::string& webUrl() const { return m_webUrl; }

    // The content id the loaded page declares in window.title_pk_id; empty when none.
    const std::string& contentId() const { return m_contentId; }
    void setContentId(std::string id) { m_contentId = std::move(id); }
    // The star shows for a page with a content id, to a logged-on user.
    bool favorShown(bool loggedOn) const { return loggedOn && !m_contentId.empty(); }
    // The share button shows once the page's descriptor holds a share link.
    static bool shareShown(const FavorInfo* info) { return info && !info->shareUrl.empty(); }

private:
    std::vector<WebNavigationAction> m_held;
    bool m_closeShown = false;
    bool m_tipShown = false;
    std::string m_webUrl;
    std::string m_contentId;
};

} // namespace veltrox
