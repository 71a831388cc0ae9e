// A row of segments with titles; a tap selects the segment under the finger and sends
// ValueChanged (only when the selection changed). No segment is selected by default (-1).
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"

namespace platform {

class SegmentedControl : public Control {
public:
    static std::shared_ptr<SegmentedControl> create(std::vector<std::string> titles, Rect frame = {});

    size_t numberOfSegments() const { return m_titles.size(); }
    std::string titleForSegmentAtIndex(size_t index) const {
        return index < m_titles.size() ? m_titles[index] : "";
    }
    void setTitle_forSegmentAtIndex(std::string title, size_t index);
    void insertSegmentWithTitle_atIndex(std::string title, size_t index);
    void removeAllSegments();
    int selectedSegmentIndex() const { return m_selected; }
    // From code: sends nothing. Out-of-range indexes select nothing (-1).
    void setSelectedSegmentIndex(int index);
    Font titleFont() const { return m_font; }
    void setTitleFont(Font font) { m_font = std::move(font); }

    bool handleTap(Point point) override;
    std::string inspectionLine() const override;
    std::string className() const override { return "SegmentedControl"; }

private:
    SegmentedControl(std::vector<std::string> titles, Rect frame);
    std::vector<std::string> m_titles;
    int m_selected = -1;
    Font m_font = Font::systemFont(13);
};

} // namespace platform
