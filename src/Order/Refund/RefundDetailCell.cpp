#include "Order/Refund/RefundDetailCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"
#include "Order/Refund/RefundState.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

namespace {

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
    cell->receiverLbl->setNumberOfLines(2);
    cell->topLine->setAccessibilityIdentifier("timelineUp");
    cell->circleView->setAccessibilityIdentifier("olderMark");
    cell->pointsImg->setAccessibilityIdentifier("newestMark");
    cell->titleLbl->setAccessibilityIdentifier("timelineTitle");
    cell->receiverLbl->setAccessibilityIdentifier("timelineReceiver");
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->topLine, cell->bottomLine, cell->circleView, cell->pointsImg, cell->titleLbl,
             cell->timeLbl, cell->receiverLbl})
        cell->contentView()->addSubview(view);
    return cell;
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
    bottomLine->setFrame({23, 30, 1, size.height - 30});
    titleLbl->setFrame({45, 12, size.width - 60, 20});
    timeLbl->setFrame({45, 34, size.width - 60, 18});
    receiverLbl->setFrame({45, 56, size.width - 60, 30});
}

} // namespace veltrox
