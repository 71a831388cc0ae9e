// Feeds arbitrary addresses to what the in-app browser reads from the pages it shows: the navigation
// policy (every address a page navigates to, the bridge's share and photo links among them), the
// percent-unescaping it reads them with, the check of links opened from outside, and the photo list
// a page hands the picture viewer. Any page on an open hotspot can send any of these, of any size.
//
// The first byte chooses the entry point; the rest is the input.
#include "WiFi/WebNavigationPolicy.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {

const WebPolicySettings kSettings{"http://home.example/", "http://portal.example:8003/portal/probe",
                                  "http://portal.example:8003/smp", "itunes.apple.com"};

// The photo list as the browser hands it to the picture viewer: through the JSON reader, then
// copied and read as the viewer reads it.
void photoList(std::string_view list) {
    auto parsed = platform::Json::parse(list);
    if (!parsed.ok() || !parsed.value().is_array()) return;
    nlohmann::json pictures = parsed.value();
    for (const auto& item : pictures)
        if (item.is_object() && item.contains("des") && item["des"].is_string())
            (void)item["des"].get_ref<const std::string&>().size();
    (void)platform::Json::write(pictures, 4096);
}

void navigation(std::string_view url) {
    for (const auto& ssid : {std::optional<std::string>(), std::optional<std::string>(""),
                             std::optional<std::string>("Veltrox")}) {
        auto action = WebNavigationPolicy::decide(url, kSettings, ssid);
        if (action.kind == WebNavigationAction::Kind::ShowPhoto) photoList(action.photoList);
        check(action.allows() == (action.kind == WebNavigationAction::Kind::Load));
    }
    // A link opened from outside is an http(s) page, whatever its case or leading blanks.
    if (WebNavigationPolicy::isWebPage(url)) {
        std::string_view s = url;
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
            s.remove_prefix(1);
        check(WebNavigationPolicy::beginsWith(s, "http://") ||
              WebNavigationPolicy::beginsWith(s, "https://"));
    }
}

void unescape(std::string_view text) {
    auto plain = platform::Text::percentUnescape(text);
    (void)WebNavigationPolicy::readableAddress(text);
    if (!plain) return;
    // What unescapes is UTF-8, and escaping it again reads back the same.
    check(platform::Text::isValidUtf8(*plain));
    auto again =
        platform::Text::percentUnescape(platform::Text::percentEscape(*plain, platform::Text::kUnreserved));
    check(again == plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltrox::fuzz::readByFirstByte(data, size, {navigation, unescape, photoList});
    return 0;
}
