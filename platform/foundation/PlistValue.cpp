/*
 * Defines the copy, move and destroy operations, and lookups that answer a wrong type with an
 * empty result.
 */
#include "platform/foundation/PlistValue.h"

namespace platform {

PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;
PlistValue::~PlistValue() = default;

std::optional<double> PlistValue::number() const {
    // Beyond 2^53 this may round: 9007199254740993 becomes 9007199254740992.
    if (const auto* i = integer()) return static_cast<double>(*i);
    if (const auto* r = real()) return *r;
    return std::nullopt;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const auto* members = dictionary();
    if (!members) return nullptr;
    auto it = members->find(key);
    // Points into this value's own map, so it dies with that member.
    return it == members->end() ? nullptr : &it->second;
}

} // namespace platform
