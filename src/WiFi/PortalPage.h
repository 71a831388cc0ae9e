// The hotspot portal's log-on page: its three hidden inputs "mac", "nasIp" and "userIp", and what
// the app keeps of them (the NAS address and user IP for the Wi-Fi service, the formatted MAC and
// a device header rebuilt around it).
//
// Reading: every "input" below the body, in document order; an input named "mac", "nasIp" or
// "userIp" gives its "value" attribute (a later input of the same name replaces an earlier one; an
// input without "value" gives nothing; an empty value counts). A page without a body gives nothing.
//
//     auto values = PortalPage::read(markup);
//     if (values.ok() && values.value().complete()) PortalPage::store(values.value());
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace veltrox {

class PortalPage {
public:
    struct Values {
        std::optional<std::string> mac;
        std::optional<std::string> nasIp;
        std::optional<std::string> userIp;
        bool complete() const { return mac && nasIp && userIp; }
    };

    PortalPage() = delete;

    // The page's hidden values; the parser's error for empty markup.
    static platform::Result<Values> read(const std::string& markup);
    // The error-log line for a page that lacks one of the values ("(null)" stands for a missing one).
    static std::string missingValuesLogText(const Values& values);
    // "a1b2c3d4e5f6" -> "a1:b2:c3:d4:e5:f6"; a value of any other length is kept as it is.
    static std::string formatMac(const std::string& mac);
    // The device header sent after a portal log-on: eight keys, without "brand"; the screen's size
    // in whole pixels.
    static nlohmann::json deviceHeader(const std::string& formattedMac);
    // True for a MAC address as the header carries it: six pairs of hexadecimal digits joined by
    // ":" or by "-".
    static bool isMacAddress(const std::string& formattedMac);
    // The page's MAC in the header's form, six pairs joined by ":" (letter case kept), from the forms
    // portals write: six pairs joined by ":" or by "-", or twelve hexadecimal digits in a row, in
    // either case. Nothing for a value that is no MAC address.
    static std::optional<std::string> headerMac(const std::string& pageMac);
    // Keeps complete `values`: "pubHeader" and "mac" stored together and flushed, then the app's
    // NAS address and user IP. Main thread.
    // NOTE: the MAC is the page's, and the page is anyone's on an open hotspot: a value that is no
    // MAC address (headerMac) is not kept, and "pubHeader" and "mac" keep what they held; the
    // NAS address and user IP still serve this log-on.
    static void store(const Values& values);
};

} // namespace veltrox
