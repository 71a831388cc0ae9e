/*
 * Turns a parsed reply into a verdict the caller can act on without looking at the JSON again.
 * Reads go through member(), so an absent or oddly shaped part becomes a null pointer and ends as
 * a rejection, not an exception.
 */
#include "Service/ReplyCheck.h"

#include "Common/Util/NSError_Helper.h"

namespace veltrox {

namespace {

// The pointer leads into `object`, so it holds only while the caller's JSON is alive and
// unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

std::optional<std::string> ReplyCheck::errMsg(const nlohmann::json& reply) {
    const nlohmann::json* header = member(reply, "header");
    const nlohmann::json* message = header ? member(*header, "errMsg") : nullptr;
    if (message && message->is_string()) return message->get<std::string>();
    return std::nullopt;
}

nlohmann::json ReplyCheck::body(const nlohmann::json& reply) {
    const nlohmann::json* found = member(reply, "body");
    return found ? *found : nlohmann::json();
}

ReplyVerdict ReplyCheck::check(const std::optional<nlohmann::json>& reply, bool decrypted,
                               const OwnError& ownError) {
    ReplyVerdict verdict;
    // shouldLog stays false here, so a caller may dereference the reply whenever shouldLog or
    // accepted is set.
    if (!reply || !reply->is_object()) {
        verdict.error = NSError_Helper::errorWithMsg();
        return verdict;
    }
    const nlohmann::json* header = member(*reply, "header");
    const nlohmann::json* ret = header ? member(*header, "ret") : nullptr;
    // Only the text counts: a numeric 0 in "ret" is a rejection, and so is "00".
    bool saysAccepted = ret && ret->is_string() && ret->get<std::string>() == "0";
    verdict.shouldLog = true;
    if (saysAccepted && decrypted) {
        verdict.accepted = true;
        verdict.shouldLog = false;
        return verdict;
    }
    // An unencrypted "ret" "0" carries no message of the server's: report the default text.
    if (saysAccepted)
        verdict.error = NSError_Helper::errorWithMsg();
    else
        verdict.error = ownError ? ownError(*reply) : NSError_Helper::errorWithMsg(errMsg(*reply));
    return verdict;
}

} // namespace veltrox
