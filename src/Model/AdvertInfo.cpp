/*
 * Rotates through an advert slot's plan and resolves the current entry to an advert. indexRandom()
 * splits the plan and must run before the step methods have entries to walk. current() goes
 * through currentPosition() and currentEntry(), so each layer adds one check: index, sign, then
 * list length.
 */
#include "Model/AdvertInfo.h"

#include "platform/foundation/Text.h"

#include <random>

namespace veltrox {

namespace {

std::string itemOr(const std::vector<std::string>& list, size_t k) {
    return k < list.size() ? list[k] : "";
}

std::mt19937& randomStarts() {
    // One generator per thread, so drawing needs no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void AdvertInfo::indexRandom() {
    if (plan.empty()) {
        index = -1;
        return;
    }
    planArray = platform::Text::components(plan, ",");
    // Both bounds are inclusive, hence size minus one: three entries give 0 to 2.
    std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(planArray.size()) - 1);
    index = pick(randomStarts());
}

void AdvertInfo::seedRandomStarts(uint32_t seed) {
    randomStarts().seed(seed);
}

void AdvertInfo::indexPlus() {
    if (planArray.empty()) {
        index = -1;
        return;
    }
    ++index;
    // With three entries, 2 steps to 3 and wraps to 0. The empty check above matters because
    // size() - 1 is unsigned.
    if (index < 0 || static_cast<size_t>(index) > planArray.size() - 1) index = 0;
}

void AdvertInfo::indexSubtract() {
    if (planArray.empty()) {
        index = -1;
        return;
    }
    index = index <= 0 ? static_cast<int32_t>(planArray.size()) - 1 : index - 1;
}

std::optional<int> AdvertInfo::currentEntry() const {
    if (index < 0 || static_cast<size_t>(index) >= planArray.size()) return std::nullopt;
    // Plans are written "0,1,2" or "0, 1, 2": an entry reads as the integer it begins with.
    return platform::Text::intValue(planArray[static_cast<size_t>(index)]);
}

std::optional<size_t> AdvertInfo::currentPosition() const {
    const auto entry = currentEntry();
    // A negative entry must be stopped before the cast, which would turn -1 into a huge position.
    if (!entry || *entry < 0) return std::nullopt;
    return static_cast<size_t>(*entry);
}

std::optional<AdvertInfo::Advert> AdvertInfo::current() const {
    auto position = currentPosition();
    if (!position || *position >= adUrl.size()) return std::nullopt;
    const size_t k = *position;
    // Only adUrl has to reach position k; a shorter parallel list gives an empty text.
    return Advert{itemOr(type, k), adUrl[k], itemOr(jumpUrl, k), itemOr(advId, k), itemOr(title, k)};
}

} // namespace veltrox
