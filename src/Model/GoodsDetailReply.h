// What the goods-detail request hands over. On a first load (init_flag "0") the body's "message"
// and "defSpeMap" (each nothing when the body lacks it) and the filled `goodsDetail`; on a reload
// after a specification change (any other init_flag) the reply body unchanged in `body`.
#pragma once

#include "Model/GoodsDetail.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace veltrox {

struct GoodsDetailReply {
    bool firstLoad = false;
    std::optional<nlohmann::json> message;
    std::optional<nlohmann::json> defSpeMap;
    GoodsDetail goodsDetail;
    nlohmann::json body; // set when !firstLoad

    bool operator==(const GoodsDetailReply&) const = default;
};

} // namespace veltrox
