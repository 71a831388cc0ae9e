// One page of a shop list: the reply's "haveNext" ("0" when the reply has none) and one model per
// entry of the reply's "list", in order. The operations hand it under their own list key
// ("goodsOnSaleList", "lotteryList", "myOrdersList", "ticketList", "list", "receiverList").
#pragma once

#include "Model/ModelFill.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace veltrox {

// How a list reads the "haveNext" of its last page, by its number (an absent or non-numeric value is
// 0). Most lists take only 1 as the promise of another page, so the "2" the lottery list sends with
// its last page ends it; the flash sale and the user's lottery entries take any number but 0.
enum class HaveNext { IsOne, IsNotZero };

// Whether a page's "haveNext" promises another page, read the list's way.
inline bool haveNextPromisesMore(const std::string& haveNext, HaveNext reading) {
    int64_t number = ModelFill::integerOf(haveNext);
    return reading == HaveNext::IsOne ? number == 1 : number != 0;
}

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
