#include "platform/foundation/Dates.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/NoDestructor.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace platform {

namespace {

// What names the device's zone: TZ when it is set (the simulator and tests set it), else the
// system setting, read once per process.
std::string hostZoneKey() {
    const char* tz = std::getenv("TZ");
    return tz ? std::string("TZ=") + tz : std::string();
}

// The device's zone as ICU detects it. Detecting reads the zone files, so it is done again only
// when TZ names another zone; every caller gets a copy of its own.
std::unique_ptr<icu::TimeZone> hostZone() {
    struct Detected {
        std::mutex mutex;
        std::optional<std::string> key;
        std::unique_ptr<icu::TimeZone> zone;
    };
    static NoDestructor<Detected> detected;
    std::string key = hostZoneKey();
    std::lock_guard lock(detected->mutex);
    if (detected->key != key) {
        detected->zone.reset(icu::TimeZone::detectHostTimeZone());
        detected->key = std::move(key);
    }
    return std::unique_ptr<icu::TimeZone>(detected->zone ? detected->zone->clone() : nullptr);
}

} // namespace

struct Dates::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // A pattern without fractions of a second ('S') or milliseconds in the day ('A') writes the
    // same text for every moment of one second: the last second's text is kept (under m_mutex),
    // as formatting costs far more than a look at it (the error log stamps every entry).
    bool wholeSeconds = false;
    std::optional<int64_t> lastSecond;
    std::string lastText;
};

Dates::Dates(std::string pattern, std::string locale, std::string timeZone) : m_pattern(std::move(pattern)) {
    if (locale.empty()) locale = Device::localeIdentifier();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(m_pattern), icu::Locale::createCanonical(locale.c_str()), status);
    if (U_FAILURE(status)) return;
    std::unique_ptr<icu::TimeZone> zone(
        timeZone.empty() ? hostZone().release()
                         : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return;
    format->adoptTimeZone(zone.release());
    format->setLenient(false);
    m_impl = std::make_unique<Impl>();
    m_impl->format = std::move(format);
    m_impl->wholeSeconds = m_pattern.find_first_of("SA") == std::string::npos;
}

Dates::~Dates() = default;

std::string Dates::stringFromDate(TimeInterval time) const {
    if (!m_impl) return {};
    const auto date = static_cast<UDate>(time * 1000.0);
    // The second ICU formats: its milliseconds rounded down, then divided rounding down.
    std::optional<int64_t> second;
    if (m_impl->wholeSeconds && std::isfinite(date) && std::fabs(date) < 9e15) {
        const auto ms = static_cast<int64_t>(std::floor(date));
        second = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
    std::lock_guard lock(m_mutex);
    if (second && m_impl->lastSecond == second) return m_impl->lastText;
    icu::UnicodeString text;
    m_impl->format->format(date, text);
    std::string out;
    text.toUTF8String(out);
    if (second) {
        m_impl->lastSecond = second;
        m_impl->lastText = out;
    }
    return out;
}

std::optional<TimeInterval> Dates::dateFromString(std::string_view text) const {
    if (!m_impl) return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::ParsePosition position(0);
    UDate date;
    {
        std::lock_guard lock(m_mutex);
        date = m_impl->format->parse(input, position);
    }
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return date / 1000.0;
}

const Dates& Dates::shared(const std::string& pattern) {
    // Making an ICU formatter costs far more than using one (the error log stamps every entry), so
    // each thread keeps the ones it made, for the device's locale and zone of the moment.
    static constexpr size_t kMaxKept = 32; // the app uses a handful of patterns
    thread_local std::unordered_map<std::string, std::unique_ptr<Dates>> kept;
    std::string locale = Device::localeIdentifier();
    std::string key = pattern + '\n' + locale + '\n' + hostZoneKey();
    if (auto found = kept.find(key); found != kept.end()) return *found->second;
    if (kept.size() >= kMaxKept) kept.clear();
    return *kept.emplace(std::move(key), std::make_unique<Dates>(pattern, std::move(locale))).first->second;
}

std::string Dates::format(TimeInterval time, const std::string& pattern) {
    return shared(pattern).stringFromDate(time);
}

std::optional<TimeInterval> Dates::parse(std::string_view text, const std::string& pattern) {
    return shared(pattern).dateFromString(text);
}

} // namespace platform
