// The goods page's status row (55 points high): the status line on the left and, for a goods that
// has not started, a countdown to its start (hours, minutes, seconds) on the right.
//
// The countdown ticks once a second on the main run loop in the common modes (so also while the
// page scrolls) and takes off the time that passed on the clock (CountdownTicks), a sleep too. When
// it drops below one millisecond it tells the delegate (timeout) once and stops; a new start
// replaces a running countdown. It keeps running when the page goes and stops
// by itself at zero; the cell never outlives the last tick by more than that.
#pragma once

#include "Common/Util/CountdownTicks.h"
#include "Shop/GoodsRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>

namespace veltrox {

struct GoodsDetail;

class CountdownStatusCell : public platform::TableViewCell {
public:
    static std::shared_ptr<CountdownStatusCell> loadFromNib();
    static std::shared_ptr<CountdownStatusCell> loadWithGoodsDetail(const GoodsDetail& goods);
    ~CountdownStatusCell() override;

    std::shared_ptr<platform::Label> statusLbl;
    // The bottom line (accessibility id "countdownLine"): its leading inset and height.
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading;
    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight;
    std::weak_ptr<CountdownStatusCellDelegate> delegate;

    // Lottery goods: the status line hides. A goods that has not started ("2") with time left shows
    // the countdown and starts it; any other goods stops and hides the countdown.
    void updateViewsWithGoodsDetail(const GoodsDetail& goods);

    void layoutSubviews() override;
    std::string className() const override { return "CountdownStatusCell"; }

private:
    CountdownStatusCell();
    void build();
    void reloadTimer();
    void updateCountdown(int64_t seconds);
    void timeOutFromTimer();
    void stopTimer();

    std::shared_ptr<platform::View> countDownView;
    std::shared_ptr<platform::View> hourView, minView, secView;
    std::shared_ptr<platform::Label> hourLabel, minLabel, secLabel;
    std::shared_ptr<platform::View> bottomLine;
    std::shared_ptr<platform::LayoutConstraint> bottomLineH;
    int64_t time = 0;
    CountdownTicks timer;
};

} // namespace veltrox
