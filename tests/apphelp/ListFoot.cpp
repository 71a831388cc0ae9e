/*
 * Measures a list against its window twice: first the table's own bottom edge, then the bottom of
 * its last row once that row is scrolled up. Both are converted to window coordinates so they can
 * be compared with the foot. The first mismatch returns with its distance, and the check leaves
 * the list scrolled to its end.
 */
#include "tests/apphelp/ListFoot.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace veltrox::test {

::testing::AssertionResult listMeetsWindowFoot(platform::TableView& table) {
    auto window = table.window();
    if (!window || !platform::Inspector::isVisible(table))
        return ::testing::AssertionFailure() << "the list is not on the screen";
    const double foot = window->bounds().maxY();
    const double bottom = table.convertRect_toView(table.bounds(), window.get()).maxY();
    // Half a point of slack absorbs rounding: a list ending at 666 over a foot of 667 fails as 1
    // pt above.
    if (std::abs(foot - bottom) > 0.5)
        return ::testing::AssertionFailure()
               << "the list ends " << (bottom < foot ? foot - bottom : bottom - foot) << " pt "
               << (bottom < foot ? "above" : "below") << " the foot of the window";
    // Trailing sections may be empty: row counts 3, 2, 0 stop at section 1, and a table without
    // rows ends at -1.
    int section = table.numberOfSections() - 1;
    while (section >= 0 && table.numberOfRowsInSection(section) == 0)
        --section;
    if (section < 0) return ::testing::AssertionFailure() << "the list has no rows";
    const platform::IndexPath last{section, table.numberOfRowsInSection(section) - 1};
    table.scrollToRowAtIndexPath(last, platform::TableViewScrollPosition::Bottom, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(last);
    if (!cell || !platform::Inspector::isVisible(*cell))
        return ::testing::AssertionFailure() << "the last row " << last.toString() << " cannot be brought up";
    const double rowBottom = cell->convertRect_toView(cell->bounds(), window.get()).maxY();
    if (rowBottom > foot + 0.5)
        return ::testing::AssertionFailure()
               << "the last row " << last.toString() << " ends " << rowBottom - foot << " pt past the screen";
    return ::testing::AssertionSuccess();
}

} // namespace veltrox::test
