// Pull-to-refresh: a header above a scroll view's content. Pulled down past its height and
// released, it begins refreshing (the action runs once) and stays in view until endRefreshing.
// Its accessibility id is "refreshHeader".
//
//     table->setRefreshHeader(RefreshHeader::create(weak_from_this(), [this] { reload(); }));
//     table->refreshHeader()->beginRefreshing();   // also from code
#pragma once

#include "platform/ui/RefreshControl.h"

namespace platform {

class RefreshHeader : public RefreshControl {
public:
    static constexpr double height = 54;
    static std::shared_ptr<RefreshHeader> create(std::weak_ptr<const void> target, Action action,
                                                 Color background = Color::clear());

    // Called by the scroll view.
    void scrollViewDidScroll(ScrollView& scrollView);
    void scrollViewDidEndDragging(ScrollView& scrollView);

    std::string className() const override { return "RefreshHeader"; }

protected:
    RefreshHeader(std::weak_ptr<const void> target, Action action);
    void adjustInset(double delta) override;
    void placeInScrollView() override;
    double extent() const override { return height; }

private:
    bool pulledFarEnough(const ScrollView& scrollView) const;
};

} // namespace platform
