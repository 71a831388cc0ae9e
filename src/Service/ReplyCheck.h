// The service frame's reply check: a reply is accepted when it is a JSON object whose "header" is an
// object whose "ret" is the text "0", and it came DES-decrypted. Anything else is rejected:
// - the error is errorWithMsg of "header"."errMsg" when that is text, else "发生错误!";
// - a rejected reply that is a JSON object is worth an error-log entry (shouldLog).
//
// A reply the server did not encrypt is read as plain JSON: it may reject a call (its "errMsg"
// reaches the failure callback) but is never accepted, since anyone on the plain-HTTP path could
// otherwise forge an accepted reply (a log-on reply planting a session key of their own).
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace veltrox {

struct ReplyVerdict {
    bool accepted = false;
    // Set when rejected.
    std::optional<platform::Error> error;
    // True when the rejected reply is a JSON object and goes to the error log.
    bool shouldLog = false;
};

class ReplyCheck {
public:
    static ReplyVerdict check(const std::optional<nlohmann::json>& reply, bool decrypted);
    // "header"."errMsg" when it is text.
    static std::optional<std::string> errMsg(const nlohmann::json& reply);
    // The reply's "body", or null.
    static nlohmann::json body(const nlohmann::json& reply);
};

} // namespace veltrox
