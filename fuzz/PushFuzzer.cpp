// Feeds arbitrary push payloads (JSON text, as the push service hands them over) to what the app
// reads of them: the kind of content ("aps" -> "detailType"), the ids and the link it would open.
// Anyone who gets a payload through the push service chooses every byte.
#include "WiFi/WebNavigationPolicy.h"
#include "app/PushPayload.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto payload = platform::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!payload.ok()) return 0;
    (void)PushPayload::detailType(payload.value());
    for (const char* key : {"alert", "id", "url"})
        (void)PushPayload::apsText(payload.value(), key);
    // A link is only ever a web page: no local file, no script.
    if (auto link = PushPayload::webLink(payload.value())) check(WebNavigationPolicy::isWebPage(*link));
    (void)platform::Json::write(payload.value(), 4096);
    return 0;
}
