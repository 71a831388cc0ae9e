// The two shapes of every reply of the operator's interfaces: a success carrying its body, and a
// rejection naming its code and reason with an empty body. The services, the shop's rules and the
// books build their replies with these, so nothing below the services includes them.
//
//     return reply::rejection("06001", "订单不存在");
//     return reply::ok({{"order_sn", orderSn}});
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace peer::reply {

// {"header": {"ret": "0", "errMsg": ""}, "body": body}
nlohmann::json ok(nlohmann::json body = nlohmann::json::object());
// {"header": {"ret": ret, "errMsg": errMsg}, "body": {}}
nlohmann::json rejection(const std::string& ret, const std::string& errMsg);
// A reply as the wire carries it: compact, with any text that is not UTF-8 replaced.
std::string dump(const nlohmann::json& reply);

} // namespace peer::reply
