/*
 * Reads single parameters through ModelFill::member() and builds request bodies from them, turning
 * absent ones into empty values.
 */
#include "Service/ServiceParams.h"

#include "Model/ModelFill.h"

namespace veltrox {

std::string ServiceParams::text(const nlohmann::json& params, std::string_view key) {
    const nlohmann::json* value = ModelFill::member(params, key);
    return value ? ModelFill::textOf(*value) : std::string();
}

nlohmann::json ServiceParams::value(const nlohmann::json& params, std::string_view key) {
    const nlohmann::json* value = ModelFill::member(params, key);
    return value && !value->is_null() ? *value : nlohmann::json("");
}

nlohmann::json ServiceParams::body(const nlohmann::json& params,
                                   std::initializer_list<std::string_view> keys) {
    nlohmann::json body = nlohmann::json::object();
    // The listed keys alone decide the body: {"start": 1, "x": 2} with the keys "start" and "ptId"
    // gives {"start": 1, "ptId": ""}.
    for (std::string_view key : keys)
        body[std::string(key)] = value(params, key);
    return body;
}

std::string ServiceParams::data(const nlohmann::json& params, std::string_view key) {
    // Unlike text(), this does not convert: a number or a list gives empty data.
    const nlohmann::json* value = ModelFill::member(params, key);
    if (!value) return {};
    if (value->is_binary()) return std::string(value->get_binary().begin(), value->get_binary().end());
    if (value->is_string()) return value->get<std::string>();
    return {};
}

} // namespace veltrox
