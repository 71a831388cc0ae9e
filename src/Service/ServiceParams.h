// Reading a service operation's parameter dictionary. Callers pass a JSON object (text values,
// except the few operations that take a list, a dictionary or image data); a key the caller leaves
// out, or gives as null, is sent as the empty text, never dropped from the body.
//
//     json body = ServiceParams::body(params, {"start", "ptId"});   // {"start": ..., "ptId": ...}
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace veltrox {

class ServiceParams {
public:
    // The parameter as text: text as it is, another value by its text form; "" when absent or null.
    static std::string text(const nlohmann::json& params, std::string_view key);
    // The parameter unchanged (a list or dictionary stays one); "" when absent or null.
    static nlohmann::json value(const nlohmann::json& params, std::string_view key);
    // A body holding each of `keys` with the caller's value (value()).
    static nlohmann::json body(const nlohmann::json& params, std::initializer_list<std::string_view> keys);
    // Image data under `key` (a JSON binary value, or text taken as its bytes); empty when absent.
    static std::string data(const nlohmann::json& params, std::string_view key);
};

} // namespace veltrox
