#include "Order/SubmitCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Button.h"

namespace veltrox {

std::shared_ptr<SubmitCell> SubmitCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<SubmitCell>(new SubmitCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::clear());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->submitBtn = platform::Button::create();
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
    submitBtn->setFrame({15, 30, bounds().size.width - 30, 44});
}

} // namespace veltrox
