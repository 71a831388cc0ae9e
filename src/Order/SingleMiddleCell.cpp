/*
 * Builds a row whose centred label is covered by a button without a title, and passes the button's
 * tap to the delegate, so that the whole row acts as the link.
 */
#include "Order/SingleMiddleCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<SingleMiddleCell> SingleMiddleCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<SingleMiddleCell>(new SingleMiddleCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->titleLbl = ScreenKit::label(14, platform::Color::rgb(31, 177, 233));
    cell->titleLbl->setTextAlignment(platform::TextAlignment::Center);
    cell->m_tapArea = platform::Button::create();
    cell->m_tapArea->addTarget(cell, platform::ControlEvent::TouchUpInside, &SingleMiddleCell::tapCell);
    cell->contentView()->addSubview(cell->titleLbl);
    // Added after the label, so the button lies on top of it and takes a touch anywhere in the
    // row.
    cell->contentView()->addSubview(cell->m_tapArea);
    return cell;
}

SingleMiddleCell::SingleMiddleCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void SingleMiddleCell::tapCell() {
    // The delegate is held weakly: once its owner is gone, a tap does nothing.
    if (auto listener = delegate.lock()) listener->tapSingleMiddleCell();
}

void SingleMiddleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    titleLbl->setFrame(bounds());
    m_tapArea->setFrame(bounds());
}

} // namespace veltrox
