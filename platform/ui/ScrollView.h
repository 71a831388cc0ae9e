// A view whose bounds origin is the offset into a larger content. The delegate hears of every
// offset change (also one made from inside scrollViewDidScroll, which is delivered re-entrantly),
// of dragging and of deceleration.
//
// A drag (beginDragging / dragTo / endDragging) puts the main run loop in tracking mode until the
// finger lifts. Beyond the edges a bouncing scroll view follows the finger and springs back after
// the release; one that does not bounce stops at the edge. Paging snaps to whole pages.
// Deceleration and animated offsets take their time on the loop's clock.
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {

class RefreshFooter;
class RefreshHeader;
class ScrollView;
class Timer;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging_willDecelerate(ScrollView&, bool) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

class ScrollView : public View {
public:
    static constexpr double decelerationDuration = 0.3;
    static constexpr double animationDuration = 0.3;
    // Points per second from which a release counts as a flick (paging moves on a page).
    static constexpr double flickVelocity = 200;
    static std::shared_ptr<ScrollView> create(Rect frame = {});

    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: the offset is reached after animationDuration, then scrollViewDidEndScrollingAnimation
    // and `completion` (if the scroll view still exists).
    void setContentOffset(Point offset, bool animated, std::function<void()> completion = {});
    EdgeInsets contentInset() const { return m_inset; }
    void setContentInset(EdgeInsets inset);
    // The smallest and largest offsets the content allows.
    Point minimumOffset() const;
    Point maximumOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);

    // By default: not paging, bouncing, indicators shown, scrolling enabled.
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool showsVerticalScrollIndicator() const { return m_vIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_vIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_hIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_hIndicator = shows; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // The finger. Does nothing while scrolling is disabled.
    void beginDragging();
    void dragTo(Point offset);
    // Lifts the finger moving at `velocity` points per second (zero: it stood still).
    void endDragging(Point velocity = {});
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    // Pull-to-refresh header and load-more footer (see RefreshHeader, RefreshFooter).
    void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
    std::shared_ptr<RefreshHeader> refreshHeader() const { return m_header; }
    void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);
    std::shared_ptr<RefreshFooter> refreshFooter() const { return m_footer; }

    std::string className() const override { return "ScrollView"; }

protected:
    explicit ScrollView(Rect frame);
    // Subclasses react to a new offset before the delegate hears of it (tables configure rows).
    virtual void contentOffsetDidChange() {}
    void boundsSizeDidChange() override;

private:
    Point clamped(Point offset) const;
    Point restingOffset(Point offset, Point velocity) const;
    void finishDeceleration(Point target);

    Size m_contentSize;
    EdgeInsets m_inset;
    bool m_paging = false, m_bounces = true, m_vIndicator = true, m_hIndicator = true;
    bool m_scrollEnabled = true, m_scrollsToTop = true;
    bool m_dragging = false, m_decelerating = false;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::shared_ptr<RefreshHeader> m_header;
    std::shared_ptr<RefreshFooter> m_footer;
    std::shared_ptr<Timer> m_motion;
};

} // namespace platform
