/*
 * Queues the chrome changes of allowed navigations until the load is answered, then applies them
 * in order or drops them all; a refused navigation's change goes straight to apply().
 */
#include "WiFi/BrowserChrome.h"

namespace veltrox {

bool BrowserChrome::isErrorAnswer(const std::string& httpMethod, int statusCode) {
    // A form's POST is not checked: its answer shows as the server sent it.
    return httpMethod == "GET" && (statusCode == 404 || statusCode == 500);
}

void BrowserChrome::allowed(WebNavigationAction action) {
    m_held.push_back(std::move(action));
}

bool BrowserChrome::answered(const std::string& httpMethod, int statusCode) {
    if (isErrorAnswer(httpMethod, statusCode)) {
        m_held.clear();
        return false;
    }
    applyHeld();
    return true;
}

bool BrowserChrome::applyHeld() {
    auto held = std::move(m_held);
    m_held.clear();
    for (const auto& action : held)
        apply(action);
    return !held.empty();
}

// Unchanged leaves a value alone, so among several held actions the last to set it wins: Show,
// then Hide, leaves the tip hidden.
void BrowserChrome::apply(const WebNavigationAction& action) {
    if (action.webUrl) m_webUrl = *action.webUrl;
    if (action.closeButton != Visibility::Unchanged) m_closeShown = action.closeButton == Visibility::Show;
    if (action.tipBar != Visibility::Unchanged) m_tipShown = action.tipBar == Visibility::Show;
}

} // namespace veltrox
