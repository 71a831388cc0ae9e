// The service frame's reply check: a reply is accepted when it is a JSON object whose "header" is an
// object whose "ret" is the text "0", and it came DES-decrypted. Anything else is rejected:
// - a JSON object that reports a failure gives the operation's own error when it builds one, else
//   errorWithMsg of "header"."errMsg" when that is text, else "发生错误!";
// - anything else gives "发生错误!";
// - a rejected reply that is a JSON object is worth an error-log entry (shouldLog).
//
// A reply the server did not encrypt is read as plain JSON: it may reject a call (its failure text
// reaches the failure callback as an encrypted one's would) but is never accepted, since anyone on
// the plain-HTTP path could otherwise forge an accepted reply (a log-on reply planting a session
// key of their own); such a forged success is refused with "发生错误!".
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <functional>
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
    // The error an operation builds from a reply that reports a failure, when it has its own.
    using OwnError = std::function<platform::Error(const nlohmann::json& reply)>;

    static ReplyVerdict check(const std::optional<nlohmann::json>& reply, bool decrypted,
                              const OwnError& ownError = {});
    // "header"."errMsg" when it is text.
    static std::optional<std::string> errMsg(const nlohmann::json& reply);
    // The reply's "body", or null.
    static nlohmann::json body(const nlohmann::json& reply);
};

} // namespace veltrox
