/*
 * Builds a row with two fixed-size buttons at its right edge and passes their taps to a weakly
 * held delegate. The owner restyles the buttons whenever it fills the row: restoreNibLook gives a
 * known starting point, then titles and visibility are set, and outlineRightButton may follow.
 */
#include "Order/OrderActionCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Button.h"

namespace veltrox {

namespace {
constexpr double kButtonWidth = 90, kButtonHeight = 34;
} // namespace

std::shared_ptr<OrderActionCell> OrderActionCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderActionCell>(new OrderActionCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->leftBtn = platform::Button::create();
    cell->leftBtn->setAccessibilityIdentifier("leftBtn");
    cell->rightBtn = platform::Button::create();
    cell->rightBtn->setAccessibilityIdentifier("rightBtn");
    cell->restoreNibLook();
    // The font is set once here, because restoreNibLook leaves it alone.
    for (const auto& button : {cell->leftBtn, cell->rightBtn})
        button->setTitleFont(platform::Font::systemFont(14));
    // The target is the shared pointer to the finished cell, which is why this wiring happens here
    // and not in the constructor.
    cell->leftBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &OrderActionCell::leftAction);
    cell->rightBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &OrderActionCell::rightAction);
    cell->contentView()->addSubview(cell->leftBtn);
    cell->contentView()->addSubview(cell->rightBtn);
    return cell;
}

OrderActionCell::OrderActionCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void OrderActionCell::leftAction(platform::Control&) {
    // The delegate is locked for the length of the call; once it is gone, a tap does nothing.
    if (auto listener = delegate.lock()) listener->tapLeft(*leftBtn);
}

void OrderActionCell::rightAction(platform::Control&) {
    if (auto listener = delegate.lock()) listener->tapRight(*rightBtn);
}

// Clears what an earlier use of the cell may have left: hidden buttons, titles and the outlined
// look. Whatever a new use may change on a button needs its reset here.
void OrderActionCell::restoreNibLook() {
    platform::Color grey = platform::Color::rgb(110, 110, 110);
    leftBtn->setHidden(false);
    leftBtn->setTitle("");
    leftBtn->setTitleColor(grey);
    leftBtn->setBackgroundColor(platform::Color::white());
    leftBtn->setCornerRadius(6);
    leftBtn->setBorderWidth(ScreenKit::hairline());
    leftBtn->setBorderColor(grey);
    rightBtn->setHidden(false);
    rightBtn->setTitle("");
    rightBtn->setTitleColor(platform::Color::white());
    rightBtn->setBackgroundColor(ScreenKit::green());
    rightBtn->setCornerRadius(6);
    // A width of 0 is enough to undo the outline, so the border colour is left as it was.
    rightBtn->setBorderWidth(0);
}

// Has to come after restoreNibLook, which would paint the button green again.
void OrderActionCell::outlineRightButton() {
    rightBtn->setTitleColor(ScreenKit::green());
    rightBtn->setBorderWidth(1);
    rightBtn->setBorderColor(ScreenKit::green());
    rightBtn->setBackgroundColor(platform::Color::white());
}

// Places the buttons from the right edge with a gap of 12. In a row of 360 by 70, the right button
// starts at 255, the left at 153, and both at y 18. The left button keeps its place when the right
// one is hidden.
void OrderActionCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    double top = (size.height - kButtonHeight) / 2;
    rightBtn->setFrame({size.width - 15 - kButtonWidth, top, kButtonWidth, kButtonHeight});
    leftBtn->setFrame({size.width - 15 - 2 * kButtonWidth - 12, top, kButtonWidth, kButtonHeight});
}

} // namespace veltrox
