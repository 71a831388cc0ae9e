#include "platform/foundation/Dates.h"

#include "platform/foundation/Device.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace platform {

struct Dates::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

Dates::Dates(std::string pattern, std::string locale, std::string timeZone) : m_pattern(std::move(pattern)) {
    if (locale.empty()) locale = Device::localeIdentifier();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(m_pattern), icu::Locale::createCanonical(locale.c_str()), status);
    if (U_FAILURE(status)) return;
    // The device's zone is looked up afresh (TZ may have changed, e.g. in the simulator).
    icu::TimeZone* zone = timeZone.empty()
                              ? icu::TimeZone::detectHostTimeZone()
                              : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone));
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        delete zone;
        return;
    }
    format->adoptTimeZone(zone);
    format->setLenient(false);
    m_impl = std::make_unique<Impl>(Impl{std::move(format)});
}

Dates::~Dates() = default;

std::string Dates::stringFromDate(TimeInterval time) const {
    if (!m_impl) return {};
    icu::UnicodeString text;
    {
        std::lock_guard lock(m_mutex);
        m_impl->format->format(static_cast<UDate>(time * 1000.0), text);
    }
    std::string out;
    text.toUTF8String(out);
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

std::string Dates::format(TimeInterval time, const std::string& pattern) {
    return Dates(pattern).stringFromDate(time);
}

std::optional<TimeInterval> Dates::parse(std::string_view text, const std::string& pattern) {
    return Dates(pattern).dateFromString(text);
}

} // namespace platform
