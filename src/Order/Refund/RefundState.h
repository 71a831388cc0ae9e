// Reading the refund's state history as the server sends it: an array of dictionaries, newest
// first, {"state_name", "state_time", "deliveryCenter": null or {"address", "consignor", "moble"}}.
// Anything missing, null or not of the expected kind reads as empty.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox {

class RefundState {
public:
    RefundState() = delete;

    // Entry `index` of `history`; an empty object when there is none.
    static const nlohmann::json& entry(const nlohmann::json& history, size_t index);
    static size_t count(const nlohmann::json& history);
    // The text under `key` of `entry`; "" when absent, null or not text.
    static std::string text(const nlohmann::json& entry, const std::string& key);
    // "退货地址：<address>    <consignor>收    <phone>" of the entry's return address; "" when the
    // entry has none (no "deliveryCenter" dictionary, or an empty "address").
    static std::string returnAddress(const nlohmann::json& entry);
};

} // namespace veltrox
