/*
 * Taps a row only after working out who would receive the tap. pressRow brings the cell up, asks
 * the inspector whether another view takes the tap, then lets controlAt search the cell's own
 * subviews for a control at the same point. Only when both come back empty is the cell tapped, so
 * a failure before that leaves the row unpressed.
 */
#include "tests/apphelp/RowPress.h"

#include "platform/ui/Control.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Window.h"

#include <string>

namespace veltrox::test {

using platform::Inspector;
using platform::View;

namespace {

// The control inside `view` (or `view` itself) that a tap at `windowPoint` would meet first.
std::shared_ptr<View> controlAt(const std::shared_ptr<View>& view, platform::Point windowPoint) {
    // A hidden view or one with interaction off rules out its whole subtree, so controls inside it
    // are not considered.
    if (!Inspector::isVisible(*view) || !view->isUserInteractionEnabled()) return nullptr;
    const auto& children = view->subviews();
    // Later subviews lie in front of earlier ones, so the search runs from the back of the list
    // and the frontmost control wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto hit = controlAt(*it, windowPoint)) return hit;
    if (!std::dynamic_pointer_cast<platform::Control>(view)) return nullptr;
    auto window = view->window();
    platform::Rect r = view->convertRect_toView(view->bounds(), window.get());
    return r.contains(windowPoint) ? view : nullptr;
}

std::string name(platform::IndexPath path) {
    return "row " + path.toString();
}

} // namespace

::testing::AssertionResult pressRow(platform::TableView& table, platform::IndexPath path) {
    if (path.section < 0 || path.row < 0 || path.section >= table.numberOfSections() ||
        path.row >= table.numberOfRowsInSection(path.section))
        return ::testing::AssertionFailure() << "the table has no " << name(path);
    // Scroll and layout come first because a row out of view may have no cell yet.
    table.scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(path);
    if (!cell || !Inspector::isVisible(*cell))
        return ::testing::AssertionFailure() << name(path) << " is not on the screen";
    if (auto taker = Inspector::tapTaker(*cell))
        return ::testing::AssertionFailure()
               << name(path) << " is covered by " << Inspector::describe(*taker) << "; the screen:\n"
               << Inspector::screenText();
    auto window = cell->window();
    platform::Point tapped = Inspector::tapPoint(*cell);
    // Taking off the window's origin turns the tap point into window coordinates, as controlAt
    // compares there: with a window at (0, 20), a tap at (160, 120) becomes (160, 100).
    platform::Point inWindow{tapped.x - window->frame().x(), tapped.y - window->frame().y()};
    if (auto control = controlAt(cell, inWindow))
        return ::testing::AssertionFailure()
               << "a tap on " << name(path) << " meets " << Inspector::describe(*control) << " inside it";
    if (!Inspector::tap(cell))
        return ::testing::AssertionFailure() << "nothing took the tap on " << name(path);
    return ::testing::AssertionSuccess();
}

} // namespace veltrox::test
