/*
 * Reads grant times, usage minutes and day-record values that may arrive as text, integers or
 * reals, and turns them into whole seconds or minutes. The integerValue() overloads do the reading
 * and boundedSeconds() the limiting; grantedSeconds() joins the two. store() writes a new grant to
 * the user defaults, and resume() works out what is left from values and a time its caller passes
 * in.
 */
#include "WiFi/WiFiGrant.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrox {

int32_t WiFiGrant::minutesShown(int64_t seconds) {
    if (seconds <= 0) return 0;
    // Dividing before rounding up keeps a count near the 64-bit limit from overflowing, which
    // adding 59 first could do.
    return static_cast<int32_t>(seconds / 60 + (seconds % 60 != 0 ? 1 : 0));
}

int32_t WiFiGrant::recordMinutes(const std::optional<platform::PlistValue::Dictionary>& record,
                                 const std::optional<std::string>& today) {
    if (!record) return 0;
    if (today) {
        auto day = record->find("day");
        // A "day" that is missing or not text gives 0 as another day does, since nothing shows the
        // time is today's.
        if (day == record->end() || !day->second.string() || *day->second.string() != *today) return 0;
    }
    auto time = record->find("time");
    if (time == record->end()) return 0;
    auto seconds = integerValue(std::optional<platform::PlistValue>(time->second)).value_or(0);
    return static_cast<int32_t>(seconds / 60);
}

int64_t WiFiGrant::integerValue(const nlohmann::json& value) {
    if (value.is_string()) return platform::Text::longLongValue(value.get<std::string>());
    // Tested before the signed case because is_number_integer() is true for unsigned values too,
    // and reading one above the signed maximum there would not keep its value.
    if (value.is_number_unsigned())
        return int64_t(std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number)) return 0;
        // 9.2e18 lies just inside the 64-bit range, so the cast stays defined; the exact maximum,
        // as a double, rounds up to a value that no longer fits.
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

int32_t WiFiGrant::boundedSeconds(int64_t seconds) {
    return int32_t(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

int32_t WiFiGrant::grantedSeconds(const nlohmann::json& time) {
    return boundedSeconds(integerValue(time));
}

int32_t WiFiGrant::usageSeconds(const std::string& minutes) {
    // Read as a real, so that a number written with an exponent ("1e+308") counts as large as it is;
    // whole minutes, as an integer reading takes them ("3.9" is 3). Bounded first, so that the
    // product cannot overflow.
    const double whole = std::trunc(
        std::clamp(platform::Text::doubleValue(minutes), 0.0, double(std::numeric_limits<int32_t>::max())));
    return boundedSeconds(int64_t(whole) * 60);
}

std::optional<platform::PlistValue> WiFiGrant::storedValue(const nlohmann::json& time) {
    if (time.is_string()) {
        const auto& text = time.get_ref<const std::string&>();
        if (text.size() <= kLongestText) return platform::PlistValue(text);
        return platform::PlistValue(platform::Text::format("%d", grantedSeconds(time)));
    }
    if (time.is_number_integer()) return platform::PlistValue(integerValue(time));
    if (time.is_number()) return platform::PlistValue(time.get<double>());
    return std::nullopt;
}

int32_t WiFiGrant::store(const nlohmann::json& time, platform::TimeInterval now, From from) {
    auto& defaults = platform::UserDefaults::standard();
    const int32_t seconds = grantedSeconds(time);
    const std::string granted = platform::Text::format("%d", seconds);
    defaults.setString(DefaultsKey::wifiTimeGranted, granted);
    defaults.setDate(DefaultsKey::wifiTimeGrantedAt, now);
    // Removing the key when nothing is kept stops the value of an earlier grant from remaining
    // beside the new one.
    if (auto kept = storedValue(time))
        defaults.setObject(DefaultsKey::wifiTimeOfReply, std::move(*kept));
    else
        defaults.removeObject(DefaultsKey::wifiTimeOfReply);
    defaults.setString(DefaultsKey::canRemind, "1");
    if (from == From::Browser) {
        defaults.setString(DefaultsKey::wifiTimeLeft, granted);
        defaults.setString(DefaultsKey::grantFromBrowser, "1");
    }
    Defaults::store();
    return seconds;
}

std::optional<WiFiGrant::Resumed> WiFiGrant::resume(std::optional<int64_t> granted,
                                                    std::optional<platform::TimeInterval> grantedAt,
                                                    platform::TimeInterval now,
                                                    std::optional<int64_t> backTime) {
    if (!granted || *granted < 1 || !grantedAt) return std::nullopt;
    const int64_t sum = boundedSeconds(*granted);
    const double elapsed = std::max(0.0, now - *grantedAt);
    const int64_t back = boundedSeconds(backTime.value_or(0));
    if (elapsed < double(sum)) {
        // With 1800 s granted, 600.5 s elapsed and a backTime of 1500, 1199 s remain and the
        // credit is 301 s, the part of the last count used up while away. Without a backTime there
        // is nothing to compare with, so the credit is 0.
        auto remaining = static_cast<int32_t>(double(sum) - elapsed); // truncated toward zero
        return Resumed{remaining, backTime ? std::max<int64_t>(0, back - remaining) : 0};
    }
    // The grant ran out, so no more than the last count still held can be credited: a backTime of
    // 200 gives 200 s, however long the app was away.
    return Resumed{0, std::max<int64_t>(0, back)};
}

} // namespace veltrox
