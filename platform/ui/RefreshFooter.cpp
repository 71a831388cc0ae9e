/*
 * Places the load-more footer under the content and decides when it starts. A released drag or a
 * tap leads to beginRefreshing(), which calls back into adjustInset() to change the bottom inset
 * by the footer's height. The scroll view must report layout changes, since the footer's position
 * depends on the content height.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
std::string footerTitles[4] = {"点击或上拉加载更多", "松开立即加载更多", "正在加载更多的数据...",
                               "已经全部加载完毕"};
} // namespace

std::shared_ptr<RefreshFooter> RefreshFooter::create(std::weak_ptr<const void> target, Action action) {
    return std::shared_ptr<RefreshFooter>(new RefreshFooter(std::move(target), std::move(action)));
}

RefreshFooter::RefreshFooter(std::weak_ptr<const void> target, Action action)
    : RefreshControl(std::move(target), std::move(action), footerTitles) {
    setAccessibilityIdentifier("refreshFooter");
}

void RefreshFooter::placeInScrollView() {
    if (auto sv = scrollView()) setFrame({0, sv->contentSize().height, sv->bounds().width(), height});
}

void RefreshFooter::scrollViewLayoutChanged(ScrollView&) {
    placeInScrollView();
}

void RefreshFooter::scrollViewDidEndDragging(ScrollView& scrollView) {
    // Empty content never loads more by dragging; a tap has no such condition.
    if (isHidden() || state() != RefreshState::Idle || scrollView.contentSize().height <= 0) return;
    double visibleBottom = scrollView.contentOffset().y + scrollView.bounds().height();
    // The footer must be pulled fully into view: with content 1000 high, bounds 480 and no bottom
    // inset, the offset must reach 564, as 564 + 480 = 1000 + 44.
    if (visibleBottom >= scrollView.contentSize().height + scrollView.contentInset().bottom + height)
        beginRefreshing();
}

bool RefreshFooter::handleTap(Point) {
    if (state() == RefreshState::Idle) beginRefreshing();
    return true;
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    // Ending first gives the 44 of inset back; once the state is NoMoreData, endRefreshing() would
    // do nothing.
    if (state() == RefreshState::Refreshing) endRefreshing();
    setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
    // The check leaves a refresh that is still running untouched.
    if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

void RefreshFooter::adjustInset(double delta) {
    auto sv = scrollView();
    if (!sv) return;
    EdgeInsets inset = sv->contentInset();
    inset.bottom += delta;
    sv->setContentInset(inset);
}

} // namespace platform
