/*
 * Builds one row of the account hub in code and places its parts by frame. The two constraints
 * serve as stores for the line's inset and height: layoutSubviews reads their constants, so a
 * change shows at the next layout pass, which MyAccountController requests with setNeedsLayout
 * after setting them.
 */
#include "Shop/MyAccountCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<MyAccountCell> MyAccountCell::loadFromNib() {
    auto cell = std::shared_ptr<MyAccountCell>(new MyAccountCell());
    cell->build();
    return cell;
}

MyAccountCell::MyAccountCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void MyAccountCell::build() {
    setBackgroundColor(platform::Color::white());
    imgView = platform::ImageView::create();
    title = platform::Label::create();
    title->setFont(platform::Font::systemFont(15));
    title->setTextColor(platform::Color::rgb(51, 51, 51));
    count = platform::Label::create();
    count->setFont(platform::Font::systemFont(14));
    count->setTextColor(platform::Color::rgb(153, 153, 153));
    count->setTextAlignment(platform::TextAlignment::Right);
    count->setHidden(true);
    bottemLine = platform::View::create();
    bottemLine->setBackgroundColor(ScreenKit::lineGrey());
    bottemLine->setAccessibilityIdentifier("accountRowLine");
    bottemLineLead = platform::LayoutConstraint::create("bottemLineLead", 16);
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    contentView()->addSubview(imgView);
    contentView()->addSubview(title);
    contentView()->addSubview(count);
    contentView()->addSubview(bottemLine);
    addConstraint(bottemLineLead);
    addConstraint(bottomLineHeight);
}

void MyAccountCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    imgView->setFrame({16, (height - 22) / 2, 22, 22});
    // In a row 320 wide the title runs from 50 to 220 and the count from 220 to 304, so they never
    // overlap and 16 points stay free at the end.
    title->setFrame({50, 0, width - 150, height});
    count->setFrame({width - 100, 0, 84, height});
    double lead = bottemLineLead->constant(), line = bottomLineHeight->constant();
    // The line sits on the row's bottom edge and gives up its inset on the left only: with a lead
    // of 16 in a width of 320 it is 304 long and still reaches the right edge.
    bottemLine->setFrame({lead, height - line, width - lead, line});
}

} // namespace veltrox
