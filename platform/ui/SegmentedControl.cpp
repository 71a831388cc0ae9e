/*
 * Keeps the titles and the selected index in step, with -1 for no selection. Taps are turned into
 * an index from the width shared equally by the segments, and only a tap that changes the
 * selection sends ValueChanged.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

namespace platform {

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> titles, Rect frame) {
    return std::shared_ptr<SegmentedControl>(new SegmentedControl(std::move(titles), frame));
}

SegmentedControl::SegmentedControl(std::vector<std::string> titles, Rect frame)
    : Control(frame), m_titles(std::move(titles)) {}

void SegmentedControl::setTitle_forSegmentAtIndex(std::string title, size_t index) {
    if (index < m_titles.size()) m_titles[index] = std::move(title);
}

void SegmentedControl::insertSegmentWithTitle_atIndex(std::string title, size_t index) {
    index = std::min(index, m_titles.size());
    m_titles.insert(m_titles.begin() + long(index), std::move(title));
    // The selection follows its segment: with 1 selected, inserting at 0 makes it 2, and inserting
    // at 2 leaves it at 1. No selection stays -1.
    if (m_selected >= int(index)) ++m_selected;
}

void SegmentedControl::removeAllSegments() {
    m_titles.clear();
    m_selected = -1;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    m_selected = index >= 0 && index < int(m_titles.size()) ? index : -1;
}

bool SegmentedControl::handleTap(Point point) {
    if (!isEnabled() || m_titles.empty() || bounds().width() <= 0) return true;
    auto protector = self<SegmentedControl>();
    int index =
        std::clamp(int(point.x / (bounds().width() / double(m_titles.size()))), 0, int(m_titles.size()) - 1);
    if (index == m_selected) return true;
    m_selected = index;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

std::string SegmentedControl::inspectionLine() const {
    std::string line = "segments:";
    for (size_t i = 0; i < m_titles.size(); ++i)
        line += int(i) == m_selected ? " [*" + m_titles[i] + "]" : " [" + m_titles[i] + "]";
    return line;
}

} // namespace platform
