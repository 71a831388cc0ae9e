// What the app reads of a push payload (a dictionary from the push service, chosen by whoever sent
// the push): the kind of content and its values under "aps". A value may be text or a number; any
// other type, or a payload without an "aps" dictionary, reads as absent or empty.
//
//     if (PushPayload::kind(payload) == PushPayload::Kind::WebPage)
//         if (auto link = PushPayload::webLink(payload)) open(*link);
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace veltrox {

class PushPayload {
public:
    PushPayload() = delete;

    // What a push opens, by "aps" -> "detailType": "0" and "3" a web page by "url", "1" a picture
    // gallery and "2" a special topic by "id", "6" marks a reply to the user's feedback; any other
    // value opens nothing.
    enum class Kind { WebPage, Gallery, Special, FeedbackReply, Other };

    // "aps" -> "detailType" when the payload carries one (as text).
    static std::optional<std::string> detailType(const nlohmann::json& payload);
    // The kind of that "detailType"; nothing when the payload carries none.
    static std::optional<Kind> kind(const nlohmann::json& payload);
    // "aps" -> `key` as text; the empty text when absent or neither text nor a number.
    static std::string apsText(const nlohmann::json& payload, const char* key);
    // "aps" -> "url" when it is a web page the browser may open (WebNavigationPolicy::isWebPage);
    // nothing for a local file, a script or any other address.
    static std::optional<std::string> webLink(const nlohmann::json& payload);
};

} // namespace veltrox
