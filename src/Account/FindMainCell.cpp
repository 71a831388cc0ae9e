/*
 * Builds the row's subviews once and places the badge and separator by hand at each layout. The
 * three constraints serve as stored numbers: layoutSubviews reads their constants back to compute
 * the frames. An empty label text marks the badge as a dot, so the text and the badge width have
 * to change together, as showBadge does before it asks for a new layout.
 */
#include "Account/FindMainCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {
constexpr double badgeHeight = 18;
constexpr double dotSize = 8;
} // namespace

std::shared_ptr<FindMainCell> FindMainCell::create() {
    auto cell = std::shared_ptr<FindMainCell>(new FindMainCell());
    cell->build();
    return cell;
}

FindMainCell::FindMainCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void FindMainCell::build() {
    iconImg = platform::ImageView::create({16, 15, 20, 20});
    iconName = platform::Label::create({48, 0, 200, 50});
    iconName->setFont(platform::Font::systemFont(15));
    msgNumber = platform::View::create({0, 16, badgeHeight, badgeHeight});
    msgNumber->setBackgroundColor(platform::Color::rgb(255, 59, 48));
    msgNumber->setCornerRadius(badgeHeight / 2);
    msgNumber->setAccessibilityIdentifier("badge");
    msgNumberLabel = platform::Label::create({0, 0, badgeHeight, badgeHeight});
    msgNumberLabel->setTextColor(platform::Color::white());
    msgNumberLabel->setFont(platform::Font::systemFont(12));
    msgNumberLabel->setTextAlignment(platform::TextAlignment::Center);
    msgNumber->addSubview(msgNumberLabel);
    // Stays hidden until showBadge is called with `visible` true.
    msgNumber->setHidden(true);
    bottomLine = platform::View::create();
    bottomLine->setBackgroundColor(platform::Color::rgb(228, 228, 228));
    msgViewWidth = platform::LayoutConstraint::create("msgViewWidth", badgeHeight);
    bottomLineLeftW = platform::LayoutConstraint::create("bottomLineLeftW", 16);
    // The separator is one device pixel high from the moment the cell is loaded.
    lineHeight = platform::LayoutConstraint::create("lineHeight", ScreenKit::hairline());
    for (auto& view :
         std::initializer_list<std::shared_ptr<platform::View>>{iconImg, iconName, msgNumber, bottomLine})
        contentView()->addSubview(view);
    addConstraint(msgViewWidth);
    addConstraint(bottomLineLeftW);
    addConstraint(lineHeight);
}

void FindMainCell::showBadge(bool visible, const std::string& text) {
    msgNumber->setHidden(!visible);
    msgNumberLabel->setText(text);
    // Eight points a character plus 8 of padding, but never narrower than the circle: "5" needs 16
    // and gets 18, "12" gets 24, "123" gets 32.
    msgViewWidth->setConstant(text.empty() ? dotSize : std::max(badgeHeight, 8.0 * double(text.size()) + 8));
    setNeedsLayout();
}

void FindMainCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    bool dot = msgNumberLabel->text().empty();
    double side = dot ? dotSize : badgeHeight;
    // The badge's right end stays 40 points from the cell's edge and its width grows to the left.
    // In a cell 320 wide, "12" starts at 320 - 40 - 24 = 256, with its top at (50 - 18) / 2 = 16.
    msgNumber->setFrame(
        {width - 40 - msgViewWidth->constant(), (50 - side) / 2, msgViewWidth->constant(), side});
    msgNumber->setCornerRadius(side / 2);
    msgNumberLabel->setFrame({0, 0, msgViewWidth->constant(), side});
    double left = bottomLineLeftW->constant();
    // A left inset of 0 makes the line span the whole cell.
    bottomLine->setFrame(
        {left, bounds().size.height - lineHeight->constant(), width - left, lineHeight->constant()});
}

} // namespace veltrox
