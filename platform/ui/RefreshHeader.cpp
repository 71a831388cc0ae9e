/*
 * Drives pull-to-refresh from the scroll view's drag events. Pulling past the threshold moves Idle
 * to Pulling, easing back returns it to Idle, and letting go while Pulling begins the refresh. The
 * base class then calls adjustInset(), which changes the top inset and, at rest, the scroll
 * position.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
std::string headerTitles[4] = {"下拉可以刷新", "松开立即刷新", "正在刷新数据中...", ""};
} // namespace

std::shared_ptr<RefreshHeader> RefreshHeader::create(std::weak_ptr<const void> target, Action action,
                                                     Color background) {
    auto header = std::shared_ptr<RefreshHeader>(new RefreshHeader(std::move(target), std::move(action)));
    header->setBackgroundColor(background);
    return header;
}

RefreshHeader::RefreshHeader(std::weak_ptr<const void> target, Action action)
    : RefreshControl(std::move(target), std::move(action), headerTitles) {
    setAccessibilityIdentifier("refreshHeader");
}

void RefreshHeader::placeInScrollView() {
    // The negative y puts the header directly above the content's start.
    if (auto sv = scrollView()) setFrame({0, -height, sv->bounds().width(), height});
}

bool RefreshHeader::pulledFarEnough(const ScrollView& scrollView) const {
    // Offsets go negative when pulling down: with a top inset of 64 and a header height of, say,
    // 50, the pull counts from -114 on.
    return scrollView.contentOffset().y <= -scrollView.contentInset().top - height;
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
    // Scrolling from code or after release must not change the state.
    if (!scrollView.isDragging()) return;
    if (state() == RefreshState::Idle && pulledFarEnough(scrollView))
        setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && !pulledFarEnough(scrollView))
        setState(RefreshState::Idle);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView& scrollView) {
    if (state() != RefreshState::Pulling) return;
    // Leaves Pulling first, so a release that turns out too short ends in Idle.
    setState(RefreshState::Idle);
    if (pulledFarEnough(scrollView)) beginRefreshing();
}

void RefreshHeader::adjustInset(double delta) {
    auto sv = scrollView();
    if (!sv) return;
    EdgeInsets inset = sv->contentInset();
    inset.top += delta;
    sv->setContentInset(inset);
    // Started from code while at rest: scroll so the header shows; ended: back to the top.
    if (!sv->isDragging()) {
        // The inset already includes the header here: grown from 0 to 50, it moves an offset of 0
        // to -50.
        if (delta > 0 && sv->contentOffset().y > -inset.top)
            sv->setContentOffset({sv->contentOffset().x, -inset.top});
        // On ending, an offset of -50 with the inset back at 0 moves to 0; a position further down
        // the content stays.
        if (delta < 0 && sv->contentOffset().y < -inset.top)
            sv->setContentOffset({sv->contentOffset().x, -inset.top});
    }
}

} // namespace platform
