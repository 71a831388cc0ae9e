/*
 * Builds the button row that closes a form, hands its tap to the page through a weak delegate, and
 * fits the button to whatever height the row gets.
 */
#include "Order/SubmitCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Button.h"

#include <algorithm>

namespace veltrox {

namespace {
constexpr double kButtonTop = 30, kButtonHeight = 44;
} // namespace

std::shared_ptr<SubmitCell> SubmitCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<SubmitCell>(new SubmitCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::clear());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->submitBtn = platform::Button::create();
    // Only a default: a page that needs other words sets them on submitBtn after loading the cell.
    cell->submitBtn->setTitle(standardTitle);
    cell->submitBtn->setTitleColor(platform::Color::white());
    cell->submitBtn->setBackgroundColor(ScreenKit::green());
    cell->submitBtn->setCornerRadius(6);
    cell->submitBtn->setAccessibilityIdentifier("submitBtn");
    cell->submitBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &SubmitCell::doSubmit);
    cell->contentView()->addSubview(cell->submitBtn);
    return cell;
}

SubmitCell::SubmitCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void SubmitCell::doSubmit() {
    if (auto listener = delegate.lock()) listener->doSubmit();
}

void SubmitCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // 30 points below the row's top where the row leaves room for the button, else centred, so
    // that no part of it lies under what follows the row.
    double height = bounds().size.height;
    // A row of 74 points or more (30 + 44) puts the button at 30, and one of 60 centres it at 8.
    // Below 44 the difference turns negative and the max holds the top at 0.
    double top =
        kButtonTop + kButtonHeight <= height ? kButtonTop : std::max(0.0, (height - kButtonHeight) / 2);
    // 15 points stay free on either side.
    submitBtn->setFrame({15, top, bounds().size.width - 30, kButtonHeight});
}

} // namespace veltrox
