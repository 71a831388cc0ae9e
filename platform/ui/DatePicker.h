// A date picker: a date (seconds since 1970, the loop clock's unit) kept between an optional
// minimum and maximum. A user's pick (pick()) is clamped and sends ValueChanged; setDate from
// code is clamped and sends nothing. By default: date mode, the current time of the loop's
// clock, no limits.
//
// It is drawn as wheels, one scroll view a part of the date ("1990年" "5月" "18日", then "08时"
// "30分" in the modes with a time), the chosen row in the band across the middle. The user turns a
// wheel by dragging it (it settles on the row nearest the band when released) or taps a row;
// either picks the date with that part changed, the day kept within its month.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {

enum class DatePickerMode { Time, Date, DateAndTime };

class DatePicker : public Control, public ScrollViewDelegate {
public:
    static std::shared_ptr<DatePicker> create(Rect frame = {0, 0, 320, 216});

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);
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

    static constexpr double rowHeight = 36;

protected:
    void layoutSubviews() override;
    void scrollViewDidEndDragging_willDecelerate(ScrollView& wheel, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView& wheel) override;

private:
    enum class Part { Year, Month, Day, Hour, Minute };
    struct Wheel {
        Part part;
        int first;
        int count;
        std::shared_ptr<ScrollView> view;
    };
    explicit DatePicker(Rect frame);
    TimeInterval clamp(TimeInterval date) const;
    // The date with one part set to `value` (a day past the month's end becomes its last day).
    TimeInterval withPart(Part part, int value) const;
    int partOf(TimeInterval date, Part part) const;
    std::vector<Wheel> wheelsFor(TimeInterval date) const;
    // Builds the wheels again when their parts or ranges changed, then turns each to the date.
    void syncWheels();
    void settle(ScrollView& wheel);
    std::vector<Wheel> m_wheels;
    std::array<std::shared_ptr<View>, 2> m_bandLines;
    DatePickerMode m_mode = DatePickerMode::Date;
    TimeInterval m_date;
    std::optional<TimeInterval> m_min, m_max;
    int m_zone = 8 * 3600;
};

} // namespace platform
