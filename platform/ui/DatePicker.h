// A date picker: a date (seconds since 1970, the loop clock's unit) kept between an optional
// minimum and maximum. A user's pick (pick()) is clamped and sends ValueChanged; setDate from
// code is clamped and sends nothing. By default: date mode, the current time of the loop's
// clock, no limits.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/Control.h"

#include <optional>

namespace platform {

enum class DatePickerMode { Time, Date, DateAndTime };

class DatePicker : public Control {
public:
    static std::shared_ptr<DatePicker> create(Rect frame = {0, 0, 320, 216});

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode) { m_mode = mode; }
    TimeInterval date() const { return m_date; }
    void setDate(TimeInterval date, bool animated = false);
    std::optional<TimeInterval> minimumDate() const { return m_min; }
    void setMinimumDate(std::optional<TimeInterval> date);
    std::optional<TimeInterval> maximumDate() const { return m_max; }
    void setMaximumDate(std::optional<TimeInterval> date);
    // Seconds east of UTC that dates are shown in (by default 8 hours, China time).
    int timeZoneOffset() const { return m_zone; }
    void setTimeZoneOffset(int seconds) { m_zone = seconds; }

    // The user turning the wheels to `date`.
    void pick(TimeInterval date);

    // "yyyy-MM-dd" (date), "HH:mm" (time) or both, in the picker's time zone.
    std::string displayedText() const override;
    std::string inspectionLine() const override { return "date: " + displayedText(); }
    std::string className() const override { return "DatePicker"; }

private:
    explicit DatePicker(Rect frame);
    TimeInterval clamp(TimeInterval date) const;
    DatePickerMode m_mode = DatePickerMode::Date;
    TimeInterval m_date;
    std::optional<TimeInterval> m_min, m_max;
    int m_zone = 8 * 3600;
};

} // namespace platform
