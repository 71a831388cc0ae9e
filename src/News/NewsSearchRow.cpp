/*
 * Turns a table's offsets into decisions through three shared flags: a drag sets the pulling flag,
 * a refresh begun during it sets the refresh flag, and scrolled() and released() read both.
 */
#include "News/NewsSearchRow.h"

namespace veltrox {

void NewsSearchRow::pageShown(double offsetY) {
    m_pulling = false;
    m_shown = offsetY == 0;
}

void NewsSearchRow::refreshStarted() {
    if (m_pulling) m_refreshingFromPull = true;
}

void NewsSearchRow::dragBegan() {
    m_pulling = true;
}

NewsSearchRow::Scrolled NewsSearchRow::scrolled(double offsetY, bool bounces) {
    Scrolled out;
    if (offsetY > kHeight && m_shown) {
        out.hideRow = true;
        m_shown = false;
    }
    if (offsetY > kHeight || !bounces) {
        m_pulling = false;
        return out;
    }
    out.holdAtTop = m_pulling && offsetY < 0 && !m_shown;
    // Repeats on each scroll to 0 until settledAfterRefresh() clears the flag; a new page does not
    // clear it.
    out.settleAfterRefresh = offsetY == 0 && m_refreshingFromPull;
    return out;
}

void NewsSearchRow::settledAfterRefresh() {
    m_shown = false;
    m_refreshingFromPull = false;
    m_pulling = false;
}

NewsSearchRow::Released NewsSearchRow::released(double offsetY) const {
    Released out;
    out.countsAdvertView = offsetY < kAdvertPull;
    // Released at 20 the row shows, at 40 it hides; at -10 settleShown stays empty.
    if (!m_refreshingFromPull && offsetY >= kSettleFrom && offsetY <= kHeight)
        out.settleShown = offsetY < kShownBelow;
    return out;
}

} // namespace veltrox
