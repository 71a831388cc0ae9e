/*
 * Reads the loosely typed history without throwing on a missing or mistyped value: each step
 * checks the kind before it goes deeper.
 */
#include "Order/Refund/RefundState.h"

namespace veltrox {

const nlohmann::json& RefundState::entry(const nlohmann::json& history, size_t index) {
    // One shared empty object, so a reference can be returned even when there is no entry.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!history.is_array() || index >= history.size() || !history[index].is_object()) return empty;
    return history[index];
}

size_t RefundState::count(const nlohmann::json& history) {
    return history.is_array() ? history.size() : 0;
}

std::string RefundState::text(const nlohmann::json& entry, const std::string& key) {
    if (!entry.is_object()) return {};
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string RefundState::returnAddress(const nlohmann::json& entry) {
    if (!entry.is_object()) return {};
    auto center = entry.find("deliveryCenter");
    if (center == entry.end() || !center->is_object()) return {};
    std::string address = text(*center, "address");
    // Only the address decides: without a consignor or phone the line is still built, with that
    // part blank.
    if (address.empty()) return {};
    return "退货地址：" + address + "    " + text(*center, "consignor") + "收    " + text(*center, "moble");
}

} // namespace veltrox
