/*
 * Turns the markup of a log-on page into three optional strings, then keeps what passes its
 * checks. read() fills a Values; store() sends its MAC through headerMac(), which joins
 * formatMac() and isMacAddress(), and only an accepted MAC reaches deviceHeader() and the user
 * defaults. The NAS address and user IP take a separate path, straight into the shared AppState.
 */
#include "WiFi/PortalPage.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/HtmlDocument.h"

#include "Common/Util/Session.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cctype>

namespace veltrox {

platform::Result<PortalPage::Values> PortalPage::read(const std::string& markup) {
    auto page = HtmlDocument::parse(markup);
    if (!page.ok()) return page.error();
    Values values;
    for (auto* input : HtmlDocument::descendants(page.value().body(), "input")) {
        auto name = HtmlDocument::attribute(input, "name");
        if (!name) continue;
        // `slot` points at the member to fill, or is null for an input of another name, which is
        // then skipped.
        std::optional<std::string>* slot = *name == "mac"      ? &values.mac
                                           : *name == "nasIp"  ? &values.nasIp
                                           : *name == "userIp" ? &values.userIp
                                                               : nullptr;
        // The whole optional is replaced, so a later "mac" input without a value also clears what
        // an earlier one gave.
        if (slot) *slot = HtmlDocument::attribute(input, "value");
    }
    return values;
}

std::string PortalPage::missingValuesLogText(const Values& values) {
    auto text = [](const std::optional<std::string>& value) {
        return value ? *value : std::string("(null)");
    };
    return "userIP:" + text(values.userIp) + " nasIP:" + text(values.nasIp) + " mac:" + text(values.mac) +
           " SMP无值";
}

std::string PortalPage::formatMac(const std::string& mac) {
    // Only the length is tested here: twelve characters that are not hexadecimal get their colons
    // too, and isMacAddress() turns them down afterwards.
    if (mac.size() != 12) return mac;
    std::string formatted;
    for (size_t i = 0; i < mac.size(); i += 2) {
        if (i > 0) formatted += ':';
        formatted += mac.substr(i, 2);
    }
    return formatted;
}

nlohmann::json PortalPage::deviceHeader(const std::string& formattedMac) {
    // A missing token and an empty one both end as "", so both give the filler digits under
    // "imsi".
    auto token = platform::UserDefaults::standard().stringForKey(DefaultsKey::deviceToken).value_or("");
    const double scale = platform::Device::screenScale();
    // The cast drops any fraction: 375 points at scale 2 give 750.
    const auto width = static_cast<int>(platform::Device::screenWidth() * scale);
    const auto height = static_cast<int>(platform::Device::screenHeight() * scale);
    return {{"osType", "iOS"},
            {"osVer", platform::Device::systemVersion()},
            {"phoneModel", platform::Device::model()},
            {"channelId", "app store"},
            {"imei", platform::Device::identifierForVendor()},
            {"imsi", token.empty() ? "111111111111111" : token},
            {"mac", formattedMac},
            {"resolution", std::to_string(width) + "*" + std::to_string(height)}};
}

bool PortalPage::isMacAddress(const std::string& formattedMac) {
    // Twelve digits and five separators make 17; the test also makes reading index 2 valid.
    if (formattedMac.size() != 17) return false;
    const char separator = formattedMac[2];
    if (separator != ':' && separator != '-') return false;
    for (size_t i = 0; i < formattedMac.size(); ++i) {
        // Indexes 2, 5, 8, 11 and 14 must repeat the first separator, so "a1:b2-c3:d4:e5:f6"
        // fails. The cast keeps isxdigit() defined for bytes above 127.
        const bool wanted = i % 3 == 2 ? formattedMac[i] == separator
                                       : std::isxdigit(static_cast<unsigned char>(formattedMac[i])) != 0;
        if (!wanted) return false;
    }
    return true;
}

std::optional<std::string> PortalPage::headerMac(const std::string& pageMac) {
    std::string mac = formatMac(pageMac);
    if (!isMacAddress(mac)) return std::nullopt;
    // Follows the check, which has already refused mixed separators: "A1-B2-C3-D4-E5-F6" becomes
    // "A1:B2:C3:D4:E5:F6".
    std::replace(mac.begin(), mac.end(), '-', ':');
    return mac;
}

void PortalPage::store(const Values& values) {
    // A missing MAC becomes "", which fails the length check and skips the block.
    if (auto mac = headerMac(values.mac.value_or(""))) {
        platform::PlistValue::Dictionary header;
        // Held in a named variable because items() refers to the object while the loop runs. Every
        // value must be a string, or get<std::string>() throws.
        const nlohmann::json built = deviceHeader(*mac);
        for (const auto& [key, value] : built.items())
            header[key] = value.get<std::string>();
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObject(DefaultsKey::requestHeader, platform::PlistValue(std::move(header)));
        defaults.setString(DefaultsKey::macAddress, *mac);
        Defaults::store();
    }
    if (auto app = AppState::shared()) {
        app->nasIp = values.nasIp.value_or("");
        app->userIp = values.userIp.value_or("");
    }
}

} // namespace veltrox
