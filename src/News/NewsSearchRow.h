// The search-bar row at the top of every news page, and what a drag of the page's table does with
// it. The row is 44 points high; a page rests with the row scrolled away (inset -44, offset 44)
// until a pull shows it.
//
// - Scrolled past the row while it shows, the table hides it again (inset -44).
// - While a drag is pulling a page whose row is hidden, the table is held at its top (offset 0):
//   the pull reveals the refresh header, not the row.
// - A refresh that a pull started settles, once the table is back at its top, with the row hidden
//   again (and the search advert's next creative); the pull is then over.
// - Released between -3 and 44, the table settles with the row shown when less than 30.8 points
//   of it were scrolled away, and hidden otherwise; released past -64 (down past the refresh
//   header), it counts a view of the search advert.
//
// The class only decides; the news tab moves the tables:
//
//     auto scrolled = m_searchRow.scrolled(table.contentOffset().y, table.bounces());
//     if (scrolled.hideRow) ...;   if (scrolled.holdAtTop) ...;
#pragma once

#include <optional>

namespace veltrox {

class NewsSearchRow {
public:
    static constexpr double kHeight = 44;
    // A release beyond this offset counts a view of the search advert.
    static constexpr double kAdvertPull = -64;
    // A release from kSettleFrom to kHeight settles; the row shows when it was below kShownBelow.
    static constexpr double kSettleFrom = -3;
    static constexpr double kShownBelow = 30.8;

    // Whether the row shows (a page that rests at its top shows it).
    bool shown() const { return m_shown; }
    // A drag is pulling, and the refresh it started is under way.
    bool pulling() const { return m_pulling; }
    bool refreshingFromPull() const { return m_refreshingFromPull; }

    // A page became current; its table is at `offsetY`.
    void pageShown(double offsetY);
    // A page's list starts its refresh (a pull or a timer).
    void refreshStarted();
    // A drag of a page's table begins.
    void dragBegan();

    struct Scrolled {
        bool hideRow = false;            // the table's inset hides the row
        bool holdAtTop = false;          // the table goes back to offset 0
        bool settleAfterRefresh = false; // the pulled refresh settles with the row hidden
        bool operator==(const Scrolled&) const = default;
    };
    // The table scrolled to `offsetY`.
    Scrolled scrolled(double offsetY, bool bounces);
    // The settling that scrolled() asked for after a pulled refresh is over.
    void settledAfterRefresh();

    struct Released {
        bool countsAdvertView = false;
        std::optional<bool> settleShown; // settles with the row shown (true) or hidden (false)
        bool operator==(const Released&) const = default;
    };
    // The finger left the table at `offsetY`.
    Released released(double offsetY) const;
    // The settling that released() asked for is under way.
    void settled(bool shown) { m_shown = shown; }

private:
    bool m_shown = false;
    bool m_pulling = false;
    bool m_refreshingFromPull = false;
};

} // namespace veltrox
