/*
 * Builds, fills and measures one row of the timeline. loadFromNib creates the subviews once,
 * showState sets their texts, colours and visibility for an entry, and layoutSubviews places them
 * from the row's bounds. heightFor answers before a row exists, using the same insets as
 * layoutSubviews, so the two have to change together.
 */
#include "Order/Refund/RefundDetailCell.h"

#include "Common/Views/ScreenKit.h"
#include "Common/Views/TextHeight.h"
#include "Order/OrderRowStyle.h"
#include "Order/Refund/RefundState.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace veltrox {

namespace {

constexpr double kStateHeight = 60, kAddressRowHeight = 90;
// The address starts under the time and leaves a margin under its last line.
constexpr double kAddressTop = 56, kAddressMargin = 4, kTextX = 45, kTextRight = 15;

platform::Color olderText() {
    return platform::Color::rgb(175, 180, 187);
}

} // namespace

std::shared_ptr<RefundDetailCell> RefundDetailCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<RefundDetailCell>(new RefundDetailCell(std::move(reuseIdentifier)));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->topLine = platform::View::create();
    cell->bottomLine = platform::View::create();
    for (const auto& line : {cell->topLine, cell->bottomLine})
        line->setBackgroundColor(ScreenKit::lineGrey());
    cell->circleView = platform::View::create();
    cell->circleView->setCornerRadius(8);
    cell->circleView->setBackgroundColor(olderText());
    cell->pointsImg = platform::ImageView::create();
    cell->pointsImg->setImage(platform::Image::named("refund_point_now"));
    cell->titleLbl = ScreenKit::label(14, ScreenKit::green());
    cell->timeLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->receiverLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    // Zero lifts the line limit, so the address can wrap over as many lines as heightFor measured.
    cell->receiverLbl->setNumberOfLines(0);
    cell->topLine->setAccessibilityIdentifier("timelineUp");
    cell->circleView->setAccessibilityIdentifier("olderMark");
    cell->pointsImg->setAccessibilityIdentifier("newestMark");
    cell->titleLbl->setAccessibilityIdentifier("timelineTitle");
    cell->receiverLbl->setAccessibilityIdentifier("timelineReceiver");
    // The list's type is spelled out because the views have different pointer types, from which a
    // bare braced list could not deduce one.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->topLine, cell->bottomLine, cell->circleView, cell->pointsImg, cell->titleLbl,
             cell->timeLbl, cell->receiverLbl})
        cell->contentView()->addSubview(view);
    return cell;
}

// Without an address the row has the fixed height. Otherwise the measured text is set between the
// top and the margin, with 90 as the floor: text up to 30 high still gives 90 (56 + 30 + 4), and
// text 45 high gives 105.
double RefundDetailCell::heightFor(const nlohmann::json& entry, double width) {
    std::string address = RefundState::returnAddress(entry);
    if (address.empty()) return kStateHeight;
    // A throwaway cell supplies a label with the same font and line setting as the one shown, so
    // the measurement matches what is drawn. This builds a full cell for each address measured.
    auto cell = loadFromNib();
    cell->receiverLbl->setText(address);
    double lines = textHeight(*cell->receiverLbl, width - kTextX - kTextRight);
    return std::max(kAddressRowHeight, kAddressTop + lines + kAddressMargin);
}

RefundDetailCell::RefundDetailCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void RefundDetailCell::showState(const nlohmann::json& entry, bool newest) {
    titleLbl->setText(RefundState::text(entry, "state_name"));
    timeLbl->setText(RefundState::text(entry, "state_time"));
    std::string address = RefundState::returnAddress(entry);
    receiverLbl->setText(address);
    receiverLbl->setHidden(address.empty());
    setBackgroundColor(newest ? platform::Color::white() : platform::Color::rgb(247, 248, 249));
    titleLbl->setTextColor(newest ? ScreenKit::green() : olderText());
    timeLbl->setTextColor(newest ? OrderRowStyle::greyText() : olderText());
    receiverLbl->setTextColor(newest ? OrderRowStyle::greyText() : olderText());
    // Nothing precedes the newest entry, so its line upwards is hidden. The dot and the green mark
    // share one frame, so exactly one of them may be visible.
    topLine->setHidden(newest);
    circleView->setHidden(newest);
    pointsImg->setHidden(!newest);
}

void RefundDetailCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    topLine->setFrame({23, 0, 1, 14});
    circleView->setFrame({15, 14, 16, 16});
    pointsImg->setFrame({15, 14, 16, 16});
    // Starts at the marker's lower edge (14 + 16) and runs to the row's end, where the next row's
    // topLine carries it on. Both lines sit at x 23, the middle of a marker that is 16 wide and
    // starts at 15.
    bottomLine->setFrame({23, 30, 1, size.height - 30});
    double textWidth = size.width - kTextX - kTextRight;
    titleLbl->setFrame({kTextX, 12, textWidth, 20});
    timeLbl->setFrame({kTextX, 34, textWidth, 18});
    // Takes back what heightFor added: a row 105 high leaves 45 for the address. In a 60 high row
    // nothing is left, and the label is hidden there.
    receiverLbl->setFrame({kTextX, kAddressTop, textWidth, size.height - kAddressTop - kAddressMargin});
}

} // namespace veltrox
