// One page of a shop list: the reply's "haveNext" ("0" when the reply has none) and one model per
// entry of the reply's "list", in order. The operations hand it under their own list key
// ("goodsOnSaleList", "lotteryList", "myOrdersList", "ticketList", "list", "receiverList").
#pragma once

#include "Model/ModelFill.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

template <typename T> struct ShopPage {
    std::string haveNext = "0";
    std::vector<T> list;

    static ShopPage from(const nlohmann::json& body) {
        ShopPage page;
        ModelFill::byName(body, "haveNext", page.haveNext);
        if (const nlohmann::json* items = ModelFill::member(body, "list"))
            page.list = ModelFill::listOf<T>(*items);
        return page;
    }
    bool operator==(const ShopPage&) const = default;
};

} // namespace veltrox
