#include "Model/AdvertInfo.h"

#include "platform/foundation/Text.h"

#include <charconv>
#include <random>

namespace veltrox {

namespace {

std::string itemOr(const std::vector<std::string>& list, size_t k) {
    return k < list.size() ? list[k] : "";
}

} // namespace

void AdvertInfo::indexRandom() {
    if (plan.empty()) {
        index = -1;
        return;
    }
    planArray = platform::Text::components(plan, ",");
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(planArray.size()) - 1);
    index = pick(generator);
}

void AdvertInfo::indexPlus() {
    if (planArray.empty()) {
        index = -1;
        return;
    }
    ++index;
    if (index < 0 || static_cast<size_t>(index) > planArray.size() - 1) index = 0;
}

void AdvertInfo::indexSubtract() {
    if (planArray.empty()) {
        index = -1;
        return;
    }
    index = index <= 0 ? static_cast<int32_t>(planArray.size()) - 1 : index - 1;
}

std::optional<size_t> AdvertInfo::currentPosition() const {
    if (index < 0 || static_cast<size_t>(index) >= planArray.size()) return std::nullopt;
    const std::string& entry = planArray[static_cast<size_t>(index)];
    size_t k = 0;
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), k);
    if (error != std::errc()) k = 0;
    return k;
}

std::optional<AdvertInfo::Advert> AdvertInfo::current() const {
    auto position = currentPosition();
    if (!position || *position >= adUrl.size()) return std::nullopt;
    const size_t k = *position;
    return Advert{itemOr(type, k), adUrl[k], itemOr(jumpUrl, k), itemOr(advId, k), itemOr(title, k)};
}

} // namespace veltrox
