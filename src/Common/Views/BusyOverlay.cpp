/*
 * Keeps one progress overlay per member and replaces it on each show, so hide and isShowing act on
 * the newest one.
 */
#include "Common/Views/BusyOverlay.h"

#include "platform/ui/ProgressHUD.h"

#include <algorithm>

namespace veltrox {

void BusyOverlay::show(const std::shared_ptr<platform::View>& view, std::string text, double uncoveredTop) {
    // Removed at once, because after the reassignment hide() could no longer reach the old
    // overlay.
    if (m_hud) m_hud->removeFromSuperview();
    m_hud = platform::ProgressHUD::showHUDAddedTo(view, true);
    if (uncoveredTop > 0) {
        platform::Rect frame = m_hud->frame();
        // With 64 uncovered points a 600 point overlay starts 64 lower and is 536 high.
        m_hud->setFrame({frame.minX(), frame.minY() + uncoveredTop, frame.width(),
                         std::max(0.0, frame.height() - uncoveredTop)});
    }
    m_hud->setLabelText(std::move(text));
    m_hud->setRemoveFromSuperViewOnHide(true);
}

void BusyOverlay::hide(bool animated, platform::TimeInterval afterDelay) {
    if (m_hud) m_hud->hide(animated, afterDelay);
}

bool BusyOverlay::isShowing() const {
    return m_hud && m_hud->isShowing();
}

} // namespace veltrox
