#include "platform/foundation/PlistValue.h"

namespace platform {

std::optional<double> PlistValue::number() const {
    if (const auto* i = integer()) return static_cast<double>(*i);
    if (const auto* r = real()) return *r;
    return std::nullopt;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const auto* members = dictionary();
    if (!members) return nullptr;
    auto it = members->find(key);
    return it == members->end() ? nullptr : &it->second;
}

} // namespace platform
