// Feeds arbitrary markup to every reader of HTML the app has: the portal page's hidden inputs, the
// probe pages' first body text (the portal probe's success text, the hotspot probe page) and the
// goods notice shown as plain text. The pages come from the hotspot, where
// anyone may answer.
#include "Common/Util/HtmlDocument.h"
#include "Shop/NoticeHtml.h"
#include "WiFi/PortalPage.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    auto page = HtmlDocument::parse(markup);
    check(page.ok() == !markup.empty());
    if (page.ok()) {
        for (const char* tag : {"input", "script", "a"})
            for (auto* node : HtmlDocument::descendants(page.value().body(), tag)) {
                (void)HtmlDocument::attribute(node, "name");
                (void)HtmlDocument::firstChildText(node);
            }
    }
    if (auto values = PortalPage::read(markup); values.ok()) {
        (void)PortalPage::missingValuesLogText(values.value());
        const std::string mac = PortalPage::formatMac(values.value().mac.value_or(""));
        if (PortalPage::isMacAddress(mac)) check(mac.size() == 17);
    }
    // The probe pages are read as HotspotProbe::probePageText reads them: the body's first text.
    if (page.ok()) (void)HtmlDocument::firstChildText(page.value().body());
    (void)NoticeHtml::plainText(markup);
    return 0;
}
