#include "platform/ui/DatePicker.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

std::shared_ptr<DatePicker> DatePicker::create(Rect frame) {
    return std::shared_ptr<DatePicker>(new DatePicker(frame));
}

DatePicker::DatePicker(Rect frame) : Control(frame), m_date(RunLoop::main().now()) {}

TimeInterval DatePicker::clamp(TimeInterval date) const {
    if (m_min && date < *m_min) date = *m_min;
    if (m_max && date > *m_max) date = *m_max;
    return date;
}

void DatePicker::setDate(TimeInterval date, bool) {
    m_date = clamp(date);
}

void DatePicker::setMinimumDate(std::optional<TimeInterval> date) {
    m_min = date;
    m_date = clamp(m_date);
}

void DatePicker::setMaximumDate(std::optional<TimeInterval> date) {
    m_max = date;
    m_date = clamp(m_date);
}

void DatePicker::pick(TimeInterval date) {
    if (!isEnabled()) return;
    auto protector = self<DatePicker>();
    TimeInterval clamped = clamp(date);
    if (clamped == m_date) return;
    m_date = clamped;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

std::string DatePicker::displayedText() const {
    std::time_t t = std::time_t(std::floor(m_date)) + m_zone;
    std::tm tm{};
    gmtime_r(&t, &tm);
    const char* format = m_mode == DatePickerMode::Date   ? "%Y-%m-%d"
                         : m_mode == DatePickerMode::Time ? "%H:%M"
                                                          : "%Y-%m-%d %H:%M";
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

} // namespace platform
