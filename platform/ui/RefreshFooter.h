// Load more: a footer below a scroll view's content. Dragging past the end of the content (or a
// tap on the footer) begins refreshing: the action runs once, until endRefreshing. After
// endRefreshingWithNoMoreData it shows that everything is loaded and never begins again until
// resetNoMoreData. Its accessibility id is "refreshFooter".
#pragma once

#include "platform/ui/RefreshControl.h"

namespace platform {

class RefreshFooter : public RefreshControl {
public:
    static constexpr double height = 44;
    static std::shared_ptr<RefreshFooter> create(std::weak_ptr<const void> target, Action action);

    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    // Called by the scroll view.
    void scrollViewDidEndDragging(ScrollView& scrollView);
    void scrollViewLayoutChanged(ScrollView& scrollView);

    bool handleTap(Point point) override;
    std::string className() const override { return "RefreshFooter"; }

protected:
    RefreshFooter(std::weak_ptr<const void> target, Action action);
    void adjustInset(double delta) override;
    void placeInScrollView() override;
    double extent() const override { return height; }
};

} // namespace platform
