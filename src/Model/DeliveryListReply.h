// The carriers for a return waybill: the body's "total_count" (nothing when absent) and one
// `Delivery` per entry of its "list".
#pragma once

#include "Model/Delivery.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace veltrox {

struct DeliveryListReply {
    std::optional<nlohmann::json> total_count;
    std::vector<Delivery> list;

    bool operator==(const DeliveryListReply&) const = default;
};

} // namespace veltrox
