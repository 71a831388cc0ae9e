/*
 * Reads single values out of "aps" without trusting their types, then maps the detail type's text
 * to a kind. kind() and webLink() both build on apsText(), so numbers and text are treated alike.
 */
#include "app/PushPayload.h"

#include "WiFi/WebNavigationPolicy.h"

namespace veltrox {

std::string PushPayload::apsText(const nlohmann::json& payload, const char* key) {
    // Each check guards the next access: on a const JSON value, operator[] with a missing key is
    // undefined behaviour.
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object()) return {};
    const auto& aps = payload["aps"];
    if (!aps.contains(key)) return {};
    const auto& value = aps[key];
    if (value.is_string()) return value.get<std::string>();
    // The number 3 becomes "3" and matches like the text, while 3.0 becomes "3.0" and ends as
    // Kind::Other.
    if (value.is_number()) return value.dump();
    return {};
}

std::optional<std::string> PushPayload::detailType(const nlohmann::json& payload) {
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object() ||
        !payload["aps"].contains("detailType"))
        return std::nullopt;
    // A detailType of another type, such as null, gives empty text rather than nullopt, so kind()
    // answers Other.
    return apsText(payload, "detailType");
}

std::optional<PushPayload::Kind> PushPayload::kind(const nlohmann::json& payload) {
    auto type = detailType(payload);
    if (!type) return std::nullopt;
    if (*type == "0" || *type == "3") return Kind::WebPage;
    if (*type == "1") return Kind::Gallery;
    if (*type == "2") return Kind::Special;
    if (*type == "6") return Kind::FeedbackReply;
    return Kind::Other;
}

std::optional<std::string> PushPayload::webLink(const nlohmann::json& payload) {
    std::string url = apsText(payload, "url");
    if (!WebNavigationPolicy::isWebPage(url)) return std::nullopt;
    return url;
}

} // namespace veltrox
