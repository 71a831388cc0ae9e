/*
 * Answers whether a URL can be opened and records the ones that are. Both questions rest on
 * schemeOf(), which cuts out and lower-cases the scheme; canOpenURL() then looks it up among the
 * fixed schemes and the installed set. SimulatedApps edits that same set on the shared instance.
 */
#include "platform/device/URLOpener.h"

#include "platform/device/SharedKit.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Taking unsigned char matters: std::tolower() is undefined for negative values, which a plain
// char may hold for non-ASCII bytes.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool alwaysOpenable(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "prefs";
}

} // namespace

URLOpener& URLOpener::shared() {
    return sharedKit<URLOpener>();
}

std::string URLOpener::schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return lower(url.substr(0, colon));
}

bool URLOpener::canOpenURL(const std::string& url) const {
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    return alwaysOpenable(scheme) || m_installed.count(scheme) > 0;
}

bool URLOpener::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    m_opened.push_back(url);
    return true;
}

void URLOpener::resetForTesting() {
    m_installed.clear();
    m_opened.clear();
}

void SimulatedApps::install(const std::string& scheme) {
    URLOpener::shared().m_installed.insert(lower(scheme));
}

void SimulatedApps::uninstall(const std::string& scheme) {
    URLOpener::shared().m_installed.erase(lower(scheme));
}

bool SimulatedApps::isInstalled(const std::string& scheme) {
    return URLOpener::shared().m_installed.count(lower(scheme)) > 0;
}

} // namespace platform
