/*
 * Scrolls by moving the bounds origin. Drags, animated offsets and decelerations end in the plain
 * setContentOffset, which informs the subclass hook, then the header, then the delegate. Timed
 * moves do not step through offsets in between: a single timer, m_motion, jumps to the target when
 * it fires, and a new drag or a call to the animated overload cancels it.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) {
    return std::shared_ptr<ScrollView>(new ScrollView(frame));
}

ScrollView::ScrollView(Rect frame) : View(frame) {
    setClipsToBounds(true);
}

void ScrollView::setContentSize(Size size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    if (m_footer) m_footer->scrollViewLayoutChanged(*this);
    setNeedsLayout();
}

void ScrollView::setContentInset(EdgeInsets inset) {
    if (inset == m_inset) return;
    m_inset = inset;
    if (m_footer) m_footer->scrollViewLayoutChanged(*this);
}

// A new size can expose other content at the same offset, so the subclass hook runs here too; the
// delegate is not told.
void ScrollView::boundsSizeDidChange() {
    View::boundsSizeDidChange();
    contentOffsetDidChange();
}

void ScrollView::setContentOffset(Point offset) {
    // An unchanged offset notifies nobody, which also stops re-entrant calls once they settle on a
    // value.
    if (offset == contentOffset()) return;
    auto protector = self<ScrollView>();
    setBounds({offset, bounds().size});
    contentOffsetDidChange();
    if (m_header) m_header->scrollViewDidScroll(*this);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated, std::function<void()> completion) {
    // A motion still pending is dropped, and the completion it carried with it.
    if (m_motion) m_motion->invalidate();
    m_motion.reset();
    if (!animated) {
        setContentOffset(offset);
        if (completion) completion();
        return;
    }
    std::weak_ptr<ScrollView> weak = self<ScrollView>();
    m_motion = RunLoop::main().performAfter(
        animationDuration, weak,
        [weak, offset, completion] {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before the callbacks, so an animation they start is not wiped afterwards.
            self->m_motion.reset();
            self->setContentOffset(offset);
            if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
            if (completion) completion();
        },
        RunLoopMode::Common);
}

Point ScrollView::minimumOffset() const {
    return {-m_inset.left, -m_inset.top};
}

// Never below the minimum, which std::clamp in clamped() relies on. With a top inset of 64 and 500
// points of height, content of 1000 gives 500, while content of 300 gives max(-64, -200) = -64 and
// stays at the top.
Point ScrollView::maximumOffset() const {
    Point min = minimumOffset();
    return {std::max(min.x, m_contentSize.width + m_inset.right - bounds().width()),
            std::max(min.y, m_contentSize.height + m_inset.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const {
    Point min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Moves as little as needed. In a view showing 0 to 500, a rect from 600 to 700 gives offset 200.
// One from 600 to 1300 first gives 800, then the second test pulls it back to 600, so a rect
// larger than the view shows its start.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    Rect b = bounds();
    if (rect.maxY() > b.maxY()) offset.y = rect.maxY() - b.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    if (rect.maxX() > b.maxX()) offset.x = rect.maxX() - b.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    setContentOffset(clamped(offset), animated);
}

void ScrollView::beginDragging() {
    if (!m_scrollEnabled || m_dragging) return;
    auto protector = self<ScrollView>();
    // Touching down stops a running deceleration or animation where it is, without the delegate
    // call that would have marked its end.
    if (m_motion) m_motion->invalidate();
    m_motion.reset();
    m_decelerating = false;
    m_dragging = true;
    RunLoop::main().enterTrackingMode();
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragTo(Point offset) {
    if (!m_dragging) return;
    setContentOffset(m_bounces ? offset : clamped(offset));
}

// The travel is the average speed of an even slowdown, half the release velocity, times the
// duration: 1000 points per second adds 1000 * 0.3 / 2 = 150 points. Paging ignores that distance.
// With pages 375 wide, a release at 400 goes to 750 when flicked at 300, and back to 375 when let
// go at rest.
Point ScrollView::restingOffset(Point offset, Point velocity) const {
    Point target{offset.x + velocity.x * decelerationDuration / 2,
                 offset.y + velocity.y * decelerationDuration / 2};
    if (m_paging) {
        // A flick goes on to the next page in its direction; a slow release settles on the nearest.
        auto page = [](double at, double v, double size) {
            if (size <= 0) return at;
            double index = v > flickVelocity    ? std::ceil(at / size)
                           : v < -flickVelocity ? std::floor(at / size)
                                                : std::round(at / size);
            return index * size;
        };
        target = {page(offset.x, velocity.x, bounds().width()),
                  page(offset.y, velocity.y, bounds().height())};
    }
    return clamped(target);
}

void ScrollView::endDragging(Point velocity) {
    if (!m_dragging) return;
    auto protector = self<ScrollView>();
    m_dragging = false;
    RunLoop::main().leaveTrackingMode();
    Point target = restingOffset(contentOffset(), velocity);
    // A header that starts refreshing now takes room at the top: the content rests below it.
    if (m_header) m_header->scrollViewDidEndDragging(*this);
    if (m_footer) m_footer->scrollViewDidEndDragging(*this);
    if (m_header && m_header->isRefreshing()) target = restingOffset(contentOffset(), velocity);
    // Also true without any velocity when the content was pulled past an edge: from -30 with a
    // minimum of 0, it springs back to 0.
    bool decelerate = target != contentOffset();
    if (auto d = delegate()) d->scrollViewDidEndDragging_willDecelerate(*this, decelerate);
    if (!decelerate) return;
    m_decelerating = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    std::weak_ptr<ScrollView> weak = self<ScrollView>();
    m_motion = RunLoop::main().performAfter(
        decelerationDuration, weak,
        [weak, target] {
            if (auto self = weak.lock()) self->finishDeceleration(target);
        },
        RunLoopMode::Common);
}

void ScrollView::finishDeceleration(Point target) {
    auto protector = self<ScrollView>();
    m_motion.reset();
    setContentOffset(clamped(target)); // the insets may have changed meanwhile (a refresh that ended)
    // Cleared after the move, so scrollViewDidScroll still sees a deceleration but
    // scrollViewDidEndDecelerating does not.
    m_decelerating = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

// Null just takes the present header away. A new one becomes a subview before attach() is called.
void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
    if (m_header) m_header->removeFromSuperview();
    m_header = std::move(header);
    if (m_header) {
        addSubview(m_header);
        m_header->attach(self<ScrollView>());
    }
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
    if (m_footer) m_footer->removeFromSuperview();
    m_footer = std::move(footer);
    if (m_footer) {
        addSubview(m_footer);
        m_footer->attach(self<ScrollView>());
    }
}

} // namespace platform
