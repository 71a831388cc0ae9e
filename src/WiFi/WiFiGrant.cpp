#include "WiFi/WiFiGrant.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrox {

int32_t WiFiGrant::minutesShown(int64_t seconds) {
    if (seconds <= 0) return 0;
    return static_cast<int32_t>(seconds / 60 + (seconds % 60 != 0 ? 1 : 0));
}

int32_t WiFiGrant::recordMinutes(const std::optional<platform::PlistValue::Dictionary>& record,
                                 const std::optional<std::string>& today) {
    if (!record) return 0;
    if (today) {
        auto day = record->find("day");
        if (day == record->end() || !day->second.string() || *day->second.string() != *today) return 0;
    }
    auto time = record->find("time");
    if (time == record->end()) return 0;
    auto seconds = integerValue(std::optional<platform::PlistValue>(time->second)).value_or(0);
    return static_cast<int32_t>(seconds / 60);
}

int64_t WiFiGrant::integerValue(const nlohmann::json& value) {
    if (value.is_string()) return platform::Text::longLongValue(value.get<std::string>());
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number)) return 0;
        return static_cast<int64_t>(std::clamp(number, -9.2e18, 9.2e18));
    }
    return 0;
}

std::optional<int64_t> WiFiGrant::integerValue(const std::optional<platform::PlistValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* text = value->string()) return platform::Text::longLongValue(*text);
    if (const auto* number = value->integer()) return *number;
    if (auto number = value->number()) return integerValue(nlohmann::json(*number));
    return std::nullopt;
}

platform::PlistValue WiFiGrant::storedValue(const nlohmann::json& time) {
    if (time.is_string()) return time.get<std::string>();
    if (time.is_number_integer()) return integerValue(time);
    if (time.is_number()) return time.get<double>();
    return "0";
}

std::optional<platform::PlistValue> WiFiGrant::receivedValue(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return platform::PlistValue(value.get<std::string>());
    case nlohmann::json::value_t::boolean:
        return platform::PlistValue(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return platform::PlistValue(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        if (value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()))
            return platform::PlistValue(value.get<int64_t>());
        return platform::PlistValue(value.get<double>());
    case nlohmann::json::value_t::number_float:
        return platform::PlistValue(value.get<double>());
    case nlohmann::json::value_t::array: {
        platform::PlistValue::Array items;
        for (const auto& item : value)
            if (auto kept = receivedValue(item)) items.push_back(std::move(*kept));
        return platform::PlistValue(std::move(items));
    }
    case nlohmann::json::value_t::object: {
        platform::PlistValue::Dictionary members;
        for (const auto& [key, member] : value.items())
            if (auto kept = receivedValue(member)) members.emplace(key, std::move(*kept));
        return platform::PlistValue(std::move(members));
    }
    default:
        return std::nullopt;
    }
}

void WiFiGrant::storeReceived(platform::UserDefaults& defaults, const std::string& key,
                              const nlohmann::json& value) {
    if (auto kept = receivedValue(value))
        defaults.setObject(key, *kept);
    else
        defaults.removeObject(key);
}

std::optional<WiFiGrant::Resumed> WiFiGrant::resume(std::optional<int64_t> granted,
                                                    std::optional<platform::TimeInterval> grantedAt,
                                                    platform::TimeInterval now,
                                                    std::optional<int64_t> backTime) {
    if (!granted || *granted < 1 || !grantedAt) return std::nullopt;
    const int64_t sum = std::min<int64_t>(*granted, std::numeric_limits<int32_t>::max());
    const double elapsed = std::max(0.0, now - *grantedAt);
    const int64_t back = backTime.value_or(0);
    if (elapsed < double(sum)) {
        auto remaining = static_cast<int32_t>(double(sum) - elapsed); // truncated toward zero
        return Resumed{remaining, backTime ? std::max<int64_t>(0, back - remaining) : 0};
    }
    return Resumed{0, std::max<int64_t>(0, back)};
}

} // namespace veltrox
