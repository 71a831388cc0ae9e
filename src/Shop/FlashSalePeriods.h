// The periods of the flash-sale screen, without a screen: the goods of the pages the server sent,
// grouped by period in first-appearance order, their countdown, and what a period's header and a
// goods row show.
//
// A first page replaces the periods (a period sent again still at zero keeps the mark that it has
// asked for its reload); a next page adds its goods to their periods. Each second every period
// counts down by the seconds that passed on the clock (CountdownTicks) and stops at zero; running out
// asks for one reload per period.
//
//     periods.applyPage(true, page.list);
//     if (periods.tick(seconds)) reload();          // a period has just run out
//     auto look = FlashSalePeriods::header(periods.periods()[0], now);
#pragma once

#include "Model/GoodsOnSale.h"
#include "Model/Promotion.h"

#include "platform/foundation/Clock.h"
#include "platform/graphics/Color.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class FlashSalePeriods {
public:
    // What a period's header row shows.
    struct Header {
        std::array<std::string, 3> digits; // hours, minutes, seconds left
        std::string subtitle;              // to the end or to the start
        std::string title;                 // the start's date and the state
        platform::Color titleColor;
    };
    // What a goods row shows beside its name and prices.
    struct Row {
        bool clock = false;                    // the flash-sale clock shown
        std::optional<std::string> endMessage; // a rush sale's text; none hides it
        std::optional<std::string> limit;      // the quantity of a limited sale; none hides it
        double lineLeading = 0;                // where the row's bottom line starts
    };
    // Where the next page starts: after this goods of this period.
    struct Cursor {
        std::string goodsId;
        std::string ptId;
        bool operator==(const Cursor&) const = default;
    };

    const std::vector<Promotion>& periods() const { return m_periods; }
    bool isEmpty() const { return m_periods.empty(); }

    // Applies the rows of a reply: a first page replaces the periods, a next page joins them.
    void applyPage(bool firstPage, const std::vector<GoodsOnSale>& rows);
    // The cursor after the last goods of the last period; none without a period, or when that
    // goods or its period has no id.
    std::optional<Cursor> nextCursor() const;
    // `seconds` pass: true when a period has just run out, the first time since it came with time
    // left. A period at zero runs out at the next tick that moves time.
    bool tick(int64_t seconds);

    // The header of `period` at `now`.
    static Header header(const Promotion& period, platform::TimeInterval now);
    // The goods row `index` of `period`.
    static Row row(const Promotion& period, size_t index);

private:
    std::vector<Promotion> m_periods;
};

} // namespace veltrox
