/*
 * Chooses the delivery options to offer by testing which kinds a list holds and copying out the
 * rest. shownList() ties the steps together: it looks for free, paid and threshold options, then
 * hands the list to one of two filters built on without(), or returns it whole. The class holds no
 * state and leaves its input unchanged; a value that is not an array counts as an empty list.
 */
#include "Order/DeliveryTypeFilter.h"

#include "Model/ModelFill.h"

#include <algorithm>
#include <initializer_list>

namespace veltrox {

namespace {

constexpr int64_t kFree = 1, kPaid = 2, kThreshold = 3;

bool holds(const nlohmann::json& list, int64_t number) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [number](const auto& option) {
        return DeliveryTypeFilter::numberOf(option) == number;
    });
}

// Returns a new array, so once something is dropped an index into the result no longer fits the
// source list.
nlohmann::json without(const nlohmann::json& list, std::initializer_list<int64_t> numbers) {
    auto kept = nlohmann::json::array();
    if (!list.is_array()) return kept;
    for (const auto& option : list) {
        int64_t number = DeliveryTypeFilter::numberOf(option);
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) kept.push_back(option);
    }
    return kept;
}

} // namespace

int64_t DeliveryTypeFilter::numberOf(const json& option) {
    return ModelFill::integerOf(ModelFill::valueOf(option, "delivery_num"));
}

std::string DeliveryTypeFilter::carriageOf(const json& option) {
    int64_t number = numberOf(option);
    if (number == kFree || number == kThreshold) return "0";
    std::string price = ModelFill::textOf(ModelFill::valueOf(option, "delivery_price"));
    return price.empty() ? "0" : price;
}

bool DeliveryTypeFilter::hasFreeDelevery(const json& list) {
    return holds(list, kFree);
}

bool DeliveryTypeFilter::hasUnfreeDelevery(const json& list) {
    return holds(list, kPaid);
}

int64_t DeliveryTypeFilter::getFreeDeleveryThreshold(const json& list) {
    // -1 tells shownList() that no limit applies, since a real threshold may be 0.
    int64_t threshold = -1;
    if (!list.is_array()) return threshold;
    for (const auto& option : list)
        if (numberOf(option) == kThreshold)
            threshold = ModelFill::integerOf(ModelFill::valueOf(option, "delivery_price"));
    return threshold;
}

nlohmann::json DeliveryTypeFilter::getFreeDeleveryList(const json& list) {
    return without(list, {kPaid, kThreshold});
}

nlohmann::json DeliveryTypeFilter::getUnfreeDeleveryList(const json& list) {
    return without(list, {kFree, kThreshold});
}

nlohmann::json DeliveryTypeFilter::shownList(const json& list, float total, bool isVirtualOrder) {
    json full = list.is_array() ? list : json::array();
    if (isVirtualOrder) return full;
    bool free = hasFreeDelevery(full), paid = hasUnfreeDelevery(full);
    int64_t threshold = getFreeDeleveryThreshold(full);
    if (free && !paid) return getFreeDeleveryList(full);
    if (paid && !free) return getUnfreeDeleveryList(full);
    // With threshold 99, a total of 98.5 gets the paid list and 99 the free one; without a
    // threshold both kinds stay on offer.
    if (free && paid && threshold >= 0)
        return static_cast<float>(threshold) > total ? getUnfreeDeleveryList(full)
                                                     : getFreeDeleveryList(full);
    return full;
}

int64_t DeliveryTypeFilter::clampedIndex(int64_t index, size_t size) {
    // Size 0 is caught first, as size - 1 would give -1 below; index 4 of 3 options becomes 2.
    if (size == 0 || index < 0) return 0;
    return std::min<int64_t>(index, static_cast<int64_t>(size) - 1);
}

} // namespace veltrox
