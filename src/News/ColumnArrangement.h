// The channel editor's two lists without a screen: the user's channels (the grid on top) and the
// channels on offer (under "更多频道"), and what a tap or a drag does to them.
//
// Only a movable channel (type 2) is saved, in the order shown; the others stay where the server
// put them. A tap moves a channel to the end of the other list; a drag over another movable channel
// exchanges the two. The grids' places follow the screen's pixel width.
//
//     ColumnArrangement columns(list);
//     columns.take(1);                          // the user's second channel goes on offer
//     UserService::updateColumn({{"add", columns.savedIds()}}, ...);
#pragma once

#include "Model/ColumnList.h"

#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace veltrox {

class ColumnArrangement {
public:
    // Grid geometry: four columns of 68 × 34 buttons, 40 points from row to row.
    static constexpr double kButtonWidth = 68;
    static constexpr double kButtonHeight = 34;
    static constexpr double kRowPitch = 40;

    ColumnArrangement() = default;
    explicit ColumnArrangement(const ColumnList& list)
        : m_mine(list.addColumnList), m_offered(list.notAddColumnList) {}

    // A channel the user may move, drop or exchange (type 2).
    static bool isMovable(const ColumnInfo& column) { return column.type == 2; }

    const std::vector<ColumnInfo>& mine() const { return m_mine; }
    const std::vector<ColumnInfo>& offered() const { return m_offered; }

    // Moves the user's channel `index` to the end of the offered ones; false when there is none.
    bool take(size_t index);
    // Moves the offered channel `index` to the end of the user's; false when there is none.
    bool add(size_t index);
    // Exchanges the user's channels `a` and `b` when both are there.
    void exchange(size_t a, size_t b);
    // The ids of the user's movable channels, in the order shown.
    std::vector<std::string> savedIds() const;

    // The column pitch of the grids for a screen `pixelWidth` pixels wide.
    static double pitchFor(int pixelWidth);
    // The place of the `index`-th button of a grid starting at (x0, y0).
    static platform::Rect slot(double x0, double y0, size_t index, int pixelWidth);

private:
    std::vector<ColumnInfo> m_mine;
    std::vector<ColumnInfo> m_offered;
};

} // namespace veltrox
