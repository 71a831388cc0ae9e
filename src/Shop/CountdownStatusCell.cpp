/*
 * Shows a status line and, before a sale starts, hour, minute and second boxes that count down.
 * updateViewsWithGoodsDetail chooses the state and starts or stops the timer; each tick lands in
 * updateCountdown, which lowers the remaining milliseconds, rewrites the digits and asks for a new
 * layout. layoutSubviews then shares the row's width between the boxes and the status line. At the
 * end the delegate is told through a weak reference.
 */
#include "Shop/CountdownStatusCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/GoodsDetail.h"
#include "Model/ModelFill.h"
#include "Shop/ShopChrome.h"
#include "Shop/ShopText.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

namespace {
constexpr double boxSide = 24, boxGap = 14;
} // namespace

std::shared_ptr<CountdownStatusCell> CountdownStatusCell::loadFromNib() {
    auto cell = std::shared_ptr<CountdownStatusCell>(new CountdownStatusCell());
    cell->build();
    return cell;
}

std::shared_ptr<CountdownStatusCell> CountdownStatusCell::loadWithGoodsDetail(const GoodsDetail& goods) {
    auto cell = loadFromNib();
    cell->updateViewsWithGoodsDetail(goods);
    return cell;
}

CountdownStatusCell::CountdownStatusCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

// Ends the ticking with the cell, so that no tick is due for an object that is gone.
CountdownStatusCell::~CountdownStatusCell() {
    stopTimer();
}

void CountdownStatusCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    statusLbl = platform::Label::create();
    statusLbl->setFont(platform::Font::systemFont(14));
    // The server's message on why the goods cannot be bought may take a second line in the row's
    // height; a longer one ends with an ellipsis.
    statusLbl->setNumberOfLines(2);
    contentView()->addSubview(statusLbl);
    countDownView = platform::View::create();
    countDownView->setAccessibilityIdentifier("countdown");
    countDownView->setHidden(true);
    // digitBox also fills in the label passed to it. The updates write to these labels, and
    // layoutSubviews reaches each of them as its box's first subview.
    hourView = ShopChrome::digitBox(3, 13, hourLabel);
    minView = ShopChrome::digitBox(3, 13, minLabel);
    secView = ShopChrome::digitBox(3, 13, secLabel);
    for (const auto& box : {hourView, minView, secView})
        countDownView->addSubview(box);
    contentView()->addSubview(countDownView);
    bottomLine = platform::View::create();
    bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    bottomLine->setAccessibilityIdentifier("countdownLine");
    contentView()->addSubview(bottomLine);
    bottomLineLeading = platform::LayoutConstraint::create("bottomLineLeading", 15);
    BottomLineHeight = platform::LayoutConstraint::create("BottomLineHeight", ScreenKit::hairline());
    bottomLineH = platform::LayoutConstraint::create("bottomLineH", ScreenKit::hairline());
    addConstraint(bottomLineLeading);
    addConstraint(BottomLineHeight);
    addConstraint(bottomLineH);
}

void CountdownStatusCell::updateViewsWithGoodsDetail(const GoodsDetail& goods) {
    if (promotionKind(goods.promotion_number.value()) == PromotionKind::Lottery) {
        statusLbl->setHidden(true);
        return;
    }
    int64_t left = ModelFill::integerOf(goods.time.value());
    // A goods without time left has nothing to count down to: a countdown would only end at once
    // and ask for the goods again and again.
    if (goodsStatus(goods.status.value()) == GoodsStatus::NotStarted && left > 0) {
        countDownView->setHidden(false);
        statusLbl->setHidden(false);
        statusLbl->setText("距离开始还有");
        statusLbl->setTextColor(platform::Color::white(0.5));
        time = left;
        auto digits = ShopText::countdown(time);
        hourLabel->setText(digits[0]);
        minLabel->setText(digits[1]);
        secLabel->setText(digits[2]);
        // Started last, when the remaining time and the digits already hold the new values, so the
        // first tick counts from there.
        reloadTimer();
    } else {
        // This branch leaves the status text alone; statusLbl is public, so the cell's owner can
        // set it.
        stopTimer();
        countDownView->setHidden(true);
    }
    // The status line's width depends on whether the countdown is hidden, so a change of state
    // needs a new layout.
    setNeedsLayout();
}

void CountdownStatusCell::reloadTimer() {
    timer.start(self<CountdownStatusCell>(), &CountdownStatusCell::updateCountdown,
                platform::RunLoopMode::Common);
}

void CountdownStatusCell::stopTimer() {
    timer.stop();
}

// Takes the number of elapsed seconds instead of assuming one, so a late tick catches up. From
// 2500 ms, three one-second ticks give 1500, 500 and -500: 500 still updates the digits, and -500
// ends the countdown.
void CountdownStatusCell::updateCountdown(int64_t seconds) {
    time -= 1000 * seconds;
    if (time < 1) {
        timeOutFromTimer();
        stopTimer();
        // Leaves before the digits are rewritten, so that no negative time reaches them.
        return;
    }
    auto digits = ShopText::countdown(time);
    hourLabel->setText(digits[0]);
    minLabel->setText(digits[1]);
    secLabel->setText(digits[2]);
    setNeedsLayout();
}

void CountdownStatusCell::timeOutFromTimer() {
    // A delegate that no longer exists is skipped; updateCountdown stops the timer either way.
    if (auto listener = delegate.lock()) listener->timeout();
}

void CountdownStatusCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    // Two-digit hours fit the 24-point box; from three digits on the box takes 9 points for each,
    // so 100 hours need 27. The size counts bytes, which for plain digits is the number of
    // characters.
    double hourSide = std::max(boxSide, 9.0 * double(hourLabel->text().size()));
    double groupWidth = hourSide + 2 * boxSide + 2 * boxGap;
    countDownView->setFrame({width - 15 - groupWidth, (height - boxSide) / 2, groupWidth, boxSide});
    hourView->setFrame({0, 0, hourSide, boxSide});
    minView->setFrame({hourSide + boxGap, 0, boxSide, boxSide});
    secView->setFrame({hourSide + boxSide + 2 * boxGap, 0, boxSide, boxSide});
    for (const auto& view : {hourView, minView, secView})
        view->subviews().front()->setFrame({0, 0, view->frame().width(), boxSide});
    // The label ends where the boxes begin: at a width of 320 with two-digit hours the group takes
    // 24 + 48 + 28 = 100 and starts at 205, so the label spans 15 to 205. With the countdown
    // hidden it runs on to 305.
    statusLbl->setFrame({15, 0, width - 30 - (countDownView->isHidden() ? 0 : groupWidth), height});
    double leading = bottomLineLeading->constant();
    double line = BottomLineHeight->constant();
    // The inset and height are read at each layout, so an owner's change to either constraint
    // shows after the next pass.
    bottomLine->setFrame({leading, height - line, width - leading, line});
}

} // namespace veltrox
