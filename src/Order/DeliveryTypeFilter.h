// Which delivery options an order is offered for its total. Options are the goods' dictionaries
// {"delivery_num", "delivery_name", "delivery_price"}; "delivery_num" 1 is free delivery, 2 paid
// delivery, 3 a pseudo-option whose "delivery_price" (read as a whole number) is the total from
// which delivery is free; any other number is an ordinary option that is never filtered.
//
// - Virtual goods are offered the full list.
// - Free and paid options with a threshold: below it the paid list (the full list without 1 and
//   3), at or above it the free list (without 2 and 3). Only free: the free list; only paid: the
//   paid list. Anything else: the full list, option 3 included.
// Filtering keeps the order of the options.
//
//     auto shown = DeliveryTypeFilter::shownList(order.deliveryTypeList, 100.0f, false);
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace veltrox {

class DeliveryTypeFilter {
public:
    DeliveryTypeFilter() = delete;
    using json = nlohmann::json;

    static bool hasFreeDelevery(const json& list);
    static bool hasUnfreeDelevery(const json& list);
    // The price of the last option 3 as a whole number (99.9 gives 99); -1 without one.
    static int64_t getFreeDeleveryThreshold(const json& list);
    static json getFreeDeleveryList(const json& list);
    static json getUnfreeDeleveryList(const json& list);
    // The options offered for `total` (single precision, as the page computes it).
    static json shownList(const json& list, float total, bool isVirtualOrder);
    // What an option adds to the order's goods, as its price text: "0" for free delivery (1) and
    // the threshold (3), every other option its "delivery_price" ("0" without one).
    static std::string carriageOf(const json& option);
    // An option's number; 0 when it has none.
    static int64_t numberOf(const json& option);
    // An index kept inside a list of `size` options: the last option when past the end, 0 when empty.
    static int64_t clampedIndex(int64_t index, size_t size);
};

} // namespace veltrox
