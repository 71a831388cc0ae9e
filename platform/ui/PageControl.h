// The row of page dots under a paging scroll view. A tap on its left or right half moves one page
// back or forward and sends ValueChanged.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(Rect frame = {});

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to the pages there are.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(Color color) { m_tint = color; }
    Color currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(Color color) { m_currentTint = color; }

    bool handleTap(Point point) override;
    std::string inspectionLine() const override;
    std::string className() const override { return "PageControl"; }

private:
    explicit PageControl(Rect frame) : Control(frame) {}
    void updateHidden();
    int m_pages = 0, m_current = 0;
    bool m_hidesForSingle = false;
    Color m_tint = Color::white(1, 0.5), m_currentTint = Color::white();
};

} // namespace platform
