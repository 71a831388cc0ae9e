/*
 * Shows a date as a row of scrolling wheels, one per part, and changes it when a row is tapped or
 * a wheel comes to rest. Both ways go through withPart, which swaps one part of m_date, and pick,
 * which clamps the result and sends ValueChanged. m_date is the only source of the value:
 * syncWheels derives ranges, highlighting and offsets from it, so it must follow each change of
 * date, limits or mode.
 */
#include "platform/ui/DatePicker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

// A wheel without limits on its years shows this many years either side of the date.
constexpr int kOpenYears = 100;

// Shifts by the zone in seconds and then reads the result as UTC, so the machine's own time zone
// plays no part. floor keeps times before 1970 right: -0.5 belongs to second -1, where truncation
// would give 0.
std::tm fields(TimeInterval date, int zone) {
    std::time_t t = std::time_t(std::floor(date)) + zone;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

// Month runs from 1 to 12. 2000 is a leap year, 1900 is not.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::shared_ptr<DatePicker> DatePicker::create(Rect frame) {
    auto picker = std::shared_ptr<DatePicker>(new DatePicker(frame));
    // Not done in the constructor, because syncWheels hands self() to the wheels and rows, which
    // needs the shared_ptr to exist.
    picker->syncWheels();
    return picker;
}

DatePicker::DatePicker(Rect frame) : Control(frame), m_date(RunLoop::main().now()) {
    setBackgroundColor(Color::white());
    setClipsToBounds(true);
}

// The maximum is applied last and wins if the limits cross: with minimum 200 and maximum 100, a
// date of 150 becomes 200 and then 100.
TimeInterval DatePicker::clamp(TimeInterval date) const {
    if (m_min && date < *m_min) date = *m_min;
    if (m_max && date > *m_max) date = *m_max;
    return date;
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    m_mode = mode;
    syncWheels();
}

// Sends no ValueChanged; only pick does, for changes made by the user.
void DatePicker::setDate(TimeInterval date, bool) {
    m_date = clamp(date);
    syncWheels();
}

void DatePicker::setMinimumDate(std::optional<TimeInterval> date) {
    // A new limit can move the current date, so it is clamped again before the wheels are rebuilt.
    m_min = date;
    m_date = clamp(m_date);
    syncWheels();
}

void DatePicker::setMaximumDate(std::optional<TimeInterval> date) {
    m_max = date;
    m_date = clamp(m_date);
    syncWheels();
}

// The picker is held because a ValueChanged action may release it.
void DatePicker::pick(TimeInterval date) {
    if (!isEnabled()) return;
    auto protector = self<DatePicker>();
    TimeInterval clamped = clamp(date);
    if (clamped != m_date) {
        m_date = clamped;
        sendActionsForControlEvents(ControlEvent::ValueChanged);
    }
    // Runs even if the date stayed the same, so a wheel resting between rows or on a value outside
    // the limits moves back to the row of m_date.
    syncWheels();
}

std::string DatePicker::displayedText() const {
    std::tm tm = fields(m_date, m_zone);
    const char* format = m_mode == DatePickerMode::Date   ? "%Y-%m-%d"
                         : m_mode == DatePickerMode::Time ? "%H:%M"
                                                          : "%Y-%m-%d %H:%M";
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

int DatePicker::partOf(TimeInterval date, Part part) const {
    std::tm tm = fields(date, m_zone);
    switch (part) {
    case Part::Year:
        return tm.tm_year + 1900;
    case Part::Month:
        return tm.tm_mon + 1;
    case Part::Day:
        return tm.tm_mday;
    case Part::Hour:
        return tm.tm_hour;
    case Part::Minute:
        return tm.tm_min;
    }
    return 0;
}

// Changes one part of the current date and keeps the rest, including the fraction of a second.
TimeInterval DatePicker::withPart(Part part, int value) const {
    std::tm tm = fields(m_date, m_zone);
    int year = tm.tm_year + 1900, month = tm.tm_mon + 1;
    switch (part) {
    case Part::Year:
        year = value;
        break;
    case Part::Month:
        month = value;
        break;
    case Part::Day:
        tm.tm_mday = value;
        break;
    case Part::Hour:
        tm.tm_hour = value;
        break;
    case Part::Minute:
        tm.tm_min = value;
        break;
    }
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    // Cut to the month's length before timegm, which would carry the excess over: 31 January 2023
    // with month 2 becomes 28 February, not 3 March.
    tm.tm_mday = std::min(tm.tm_mday, daysInMonth(year, month));
    double seconds = m_date - std::floor(m_date);
    // Takes the zone off again, the reverse of the shift in fields.
    return TimeInterval(timegm(&tm) - m_zone) + seconds;
}

std::vector<DatePicker::Wheel> DatePicker::wheelsFor(TimeInterval date) const {
    std::vector<Wheel> wheels;
    if (m_mode != DatePickerMode::Time) {
        int year = partOf(date, Part::Year);
        // A missing limit is measured from the date's own year: 2024 without limits gives 1924 to
        // 2124, 201 rows. Picking another year then moves the range, and syncWheels rebuilds the
        // wheels.
        int firstYear = m_min ? partOf(*m_min, Part::Year) : year - kOpenYears;
        int lastYear = m_max ? partOf(*m_max, Part::Year) : year + kOpenYears;
        wheels.push_back({Part::Year, firstYear, lastYear - firstYear + 1, nullptr});
        wheels.push_back({Part::Month, 1, 12, nullptr});
        // The day count depends on year and month, so going from January to April shortens this
        // wheel from 31 rows to 30.
        wheels.push_back({Part::Day, 1, daysInMonth(year, partOf(date, Part::Month)), nullptr});
    }
    if (m_mode != DatePickerMode::Date) {
        wheels.push_back({Part::Hour, 0, 24, nullptr});
        wheels.push_back({Part::Minute, 0, 60, nullptr});
    }
    return wheels;
}

void DatePicker::syncWheels() {
    auto wanted = wheelsFor(m_date);
    // Wheels are rebuilt only when a part, first value or row count differs; otherwise just the
    // highlighting and offsets change.
    bool same = wanted.size() == m_wheels.size();
    for (size_t i = 0; same && i < wanted.size(); ++i)
        same = wanted[i].part == m_wheels[i].part && wanted[i].first == m_wheels[i].first &&
               wanted[i].count == m_wheels[i].count;
    if (!same) {
        for (auto& wheel : m_wheels)
            wheel.view->removeFromSuperview();
        for (auto& wheel : wanted) {
            wheel.view = ScrollView::create();
            wheel.view->setShowsVerticalScrollIndicator(false);
            wheel.view->setClipsToBounds(true);
            wheel.view->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self<DatePicker>()));
            const char* unit = wheel.part == Part::Year    ? "年"
                               : wheel.part == Part::Month ? "月"
                               : wheel.part == Part::Day   ? "日"
                               : wheel.part == Part::Hour  ? "时"
                                                           : "分";
            for (int i = 0; i < wheel.count; ++i) {
                int value = wheel.first + i;
                char title[16];
                // The comparison relies on Hour and Minute coming after the date parts in Part.
                // Times get two digits, such as "09时", dates do not.
                std::snprintf(title, sizeof title, wheel.part >= Part::Hour ? "%02d%s" : "%d%s", value, unit);
                // The width is 0 until layoutSubviews knows how wide the wheel is.
                auto row = Button::create(ButtonType::Custom, {0, i * rowHeight, 0, rowHeight});
                row->setTitle(title);
                row->setTag(value);
                // The row stores only its value; the new date is worked out from m_date at the
                // moment of the tap.
                row->addTarget(self<DatePicker>(), ControlEvent::TouchUpInside,
                               [part = wheel.part, value](DatePicker& picker, Control&) {
                                   picker.pick(picker.withPart(part, value));
                               });
                wheel.view->addSubview(row);
            }
            addSubview(wheel.view);
        }
        // The band's two lines lie over the wheels and take no touches.
        for (auto& line : m_bandLines) {
            if (!line) {
                line = View::create();
                line->setBackgroundColor(Color::rgb(210, 210, 210));
                line->setUserInteractionEnabled(false);
            }
            // Added again after each rebuild so that the lines end up above the new wheels.
            addSubview(line);
        }
        m_wheels = std::move(wanted);
        setNeedsLayout();
        // Layout has to run now, with m_wheels already replaced, because the offsets below depend
        // on the insets it sets.
        layoutIfNeeded();
    }
    for (auto& wheel : m_wheels) {
        int chosen = partOf(m_date, wheel.part);
        for (auto& view : wheel.view->subviews())
            if (auto row = std::dynamic_pointer_cast<Button>(view)) {
                bool on = row->tag() == chosen;
                row->setTitleColor(on ? Color::rgb(51, 51, 51) : Color::rgb(170, 170, 170));
                row->setTitleFont(on ? Font::boldSystemFont(19) : Font::systemFont(17));
            }
        // Puts the chosen row in the middle band: with rows 40 high and an inset of 80, row 3
        // needs offset 3 * 40 - 80 = 40.
        wheel.view->setContentOffset(
            {0, (chosen - wheel.first) * rowHeight - wheel.view->contentInset().top});
    }
}

void DatePicker::layoutSubviews() {
    if (m_wheels.empty()) return;
    const Size size = bounds().size;
    // The year (and the date in the mode with both) is wider than the other parts.
    std::vector<double> shares;
    for (const auto& wheel : m_wheels)
        shares.push_back(wheel.part == Part::Year ? 1.4 : 1.0);
    // Widths are shares of the total: year, month and day in 340 points get 1.4, 1 and 1 parts of
    // 3.4, so 140, 100 and 100.
    double total = 0;
    for (double share : shares)
        total += share;
    double x = 0, band = (size.height - rowHeight) / 2;
    for (size_t i = 0; i < m_wheels.size(); ++i) {
        double width = size.width * shares[i] / total;
        auto& view = m_wheels[i].view;
        view->setFrame({x, 0, width, size.height});
        // An inset of the band's height above and below lets the first and last rows reach the
        // middle.
        view->setContentInset({band, 0, band, 0});
        view->setContentSize({width, m_wheels[i].count * rowHeight});
        for (auto& row : view->subviews())
            if (std::dynamic_pointer_cast<Button>(row)) {
                Rect frame = row->frame();
                row->setFrame({0, frame.origin.y, width, rowHeight});
            }
        // The inset may have changed with the height, so the chosen row is centred again.
        view->setContentOffset(
            {0, (partOf(m_date, m_wheels[i].part) - m_wheels[i].first) * rowHeight - band});
        x += width;
    }
    for (size_t i = 0; i < m_bandLines.size(); ++i)
        if (m_bandLines[i]) m_bandLines[i]->setFrame({0, band + i * rowHeight, size.width, 1});
}

void DatePicker::scrollViewDidEndDragging_willDecelerate(ScrollView& wheel, bool decelerate) {
    // A wheel that still has momentum is left to scrollViewDidEndDecelerating, so the date is
    // picked where it stops.
    if (!decelerate) settle(wheel);
}

void DatePicker::scrollViewDidEndDecelerating(ScrollView& wheel) {
    settle(wheel);
}

void DatePicker::settle(ScrollView& view) {
    for (const auto& wheel : m_wheels) {
        if (wheel.view.get() != &view) continue;
        // Reverses the offset formula of syncWheels: offset 55 with inset 80 and rows of 40 gives
        // 135 / 40 = 3.375, so row 3. The clamp covers a wheel pulled past its ends.
        double row = std::round((view.contentOffset().y + view.contentInset().top) / rowHeight);
        int index = std::clamp(int(row), 0, wheel.count - 1);
        pick(withPart(wheel.part, wheel.first + index));
        // pick may have replaced m_wheels through syncWheels, so the loop must not go on.
        return;
    }
}

} // namespace platform
