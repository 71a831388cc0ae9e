/*
 * Keeps the current page inside the range of existing pages and turns taps into page steps.
 * Setting the page from code sends no event; only a tap that really changes it does.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace platform {

std::shared_ptr<PageControl> PageControl::create(Rect frame) {
    return std::shared_ptr<PageControl>(new PageControl(frame));
}

void PageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // Clamps again against the new count: on page index 4 of 5, shrinking to 3 pages gives index
    // 2.
    setCurrentPage(m_current);
    updateHidden();
}

void PageControl::setCurrentPage(int page) {
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    m_current = m_pages == 0 ? 0 : std::clamp(page, 0, m_pages - 1);
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSingle = hides;
    updateHidden();
}

void PageControl::updateHidden() {
    if (m_hidesForSingle) setHidden(m_pages <= 1);
}

bool PageControl::handleTap(Point point) {
    if (!isEnabled() || m_pages == 0) return true;
    auto protector = self<PageControl>();
    int target = std::clamp(m_current + (point.x < bounds().width() / 2 ? -1 : 1), 0, m_pages - 1);
    if (target == m_current) return true;
    m_current = target;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

std::string PageControl::inspectionLine() const {
    if (m_pages == 0) return {};
    return "pages: " + std::to_string(m_current + 1) + "/" + std::to_string(m_pages);
}

} // namespace platform
