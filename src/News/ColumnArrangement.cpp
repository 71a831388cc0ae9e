/*
 * Keeps the two channel lists and changes them by index, and computes where a grid button goes.
 * Each channel is in one list at a time: a move copies it to the end of the other list and then
 * erases it here.
 */
#include "News/ColumnArrangement.h"

#include <utility>

namespace veltrox {

bool ColumnArrangement::take(size_t index) {
    if (index >= m_mine.size()) return false;
    // Copied before the erase, which shifts the later channels down by one.
    m_offered.push_back(m_mine[index]);
    m_mine.erase(m_mine.begin() + long(index));
    return true;
}

bool ColumnArrangement::add(size_t index) {
    if (index >= m_offered.size()) return false;
    m_mine.push_back(m_offered[index]);
    m_offered.erase(m_offered.begin() + long(index));
    return true;
}

void ColumnArrangement::exchange(size_t a, size_t b) {
    if (a < m_mine.size() && b < m_mine.size()) std::swap(m_mine[a], m_mine[b]);
}

std::vector<std::string> ColumnArrangement::savedIds() const {
    std::vector<std::string> ids;
    for (const auto& column : m_mine)
        if (isMovable(column)) ids.push_back(column.columnId);
    return ids;
}

double ColumnArrangement::pitchFor(int pixelWidth) {
    // Tested first, since 1242 would otherwise get the 94 of the wide screens.
    if (pixelWidth == 1242) return 104;
    return pixelWidth < 750 ? 74 : 94;
}

platform::Rect ColumnArrangement::slot(double x0, double y0, size_t index, int pixelWidth) {
    double pitch = pitchFor(pixelWidth);
    // Index 5 at 750 pixels is column 1, row 1: x0 + 94, y0 + 40.
    return {x0 + double(index % 4) * pitch, y0 + double(index / 4) * kRowPitch, kButtonWidth, kButtonHeight};
}

} // namespace veltrox
