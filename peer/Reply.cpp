/*
 * Builds replies as JSON objects of a header and a body, and serialises them to text.
 */
#include "peer/Reply.h"

namespace peer::reply {

nlohmann::json ok(nlohmann::json body) {
    return {{"header", {{"ret", "0"}, {"errMsg", ""}}}, {"body", std::move(body)}};
}

nlohmann::json rejection(const std::string& ret, const std::string& errMsg) {
    return {{"header", {{"ret", ret}, {"errMsg", errMsg}}}, {"body", nlohmann::json::object()}};
}

std::string dump(const nlohmann::json& reply) {
    // The default error handler would throw on a malformed byte.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace peer::reply
