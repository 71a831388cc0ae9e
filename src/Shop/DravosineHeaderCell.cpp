/*
 * Builds the header row of a sale period in code and places its parts by hand. The static factory
 * creates the cell and runs build, which makes the labels, boxes and bottom line that
 * layoutSubviews then positions from the right edge leftwards. The public labels and the line
 * constraint are written from outside, and each layout pass reads the hour text and the line
 * height anew.
 */
#include "Shop/DravosineHeaderCell.h"

#include "Common/Views/ScreenKit.h"
#include "Shop/ShopChrome.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

namespace {
// Side of a countdown box and the gap between two boxes, in points.
constexpr double boxSide = 20, boxGap = 12;
} // namespace

// The constructor is private and leaves the labels null, so build has to run before anyone gets
// the cell.
std::shared_ptr<DravosineHeaderCell> DravosineHeaderCell::loadFromNib() {
    auto cell = std::shared_ptr<DravosineHeaderCell>(new DravosineHeaderCell());
    cell->build();
    return cell;
}

DravosineHeaderCell::DravosineHeaderCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void DravosineHeaderCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    title = platform::Label::create();
    title->setFont(platform::Font::systemFont(14));
    subTitle = platform::Label::create();
    subTitle->setFont(platform::Font::systemFont(12));
    subTitle->setTextColor(platform::Color::rgb(102, 102, 102));
    subTitle->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(title);
    contentView()->addSubview(subTitle);
    hourView = ShopChrome::digitBox(2, 12, hourLabel);
    minView = ShopChrome::digitBox(2, 12, minLabel);
    secView = ShopChrome::digitBox(2, 12, secLabel);
    for (const auto& box : {hourView, minView, secView})
        contentView()->addSubview(box);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    contentView()->addSubview(m_bottomLine);
    // The constraint also carries the line's height: layoutSubviews reads its constant, so a new
    // constant takes effect with the next layout.
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    addConstraint(bottomLineHeight);
}

void DravosineHeaderCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    // With a row 320 wide and 40 high, top is 10 and the seconds, minutes and hours boxes start at
    // 285, 253 and 221.
    double top = (height - boxSide) / 2;
    double x = width - 15 - boxSide;
    for (auto* view : {&secView, &minView, &hourView}) {
        // Three digits of hours widen their box.
        double side = view == &hourView ? std::max(boxSide, 8.0 * double(hourLabel->text().size())) : boxSide;
        // Moves the left edge out by the extra width so that the right edge stays put. Three
        // digits give 24 points: the box starts at 217 instead of 221 and still ends at 241.
        if (view == &hourView) x -= side - boxSide;
        (*view)->setFrame({x, top, side, boxSide});
        (*view)->subviews().front()->setFrame({0, 0, side, boxSide});
        x -= boxSide + boxGap;
    }
    // x now lies one box and one gap left of the hours box. The subtitle therefore ends 2 points
    // before that box, and the title stops 5 points before the subtitle, whatever the number of
    // hour digits.
    subTitle->setFrame({x - 80 + boxSide, 0, 90, height});
    title->setFrame({15, 0, x - 80, height});
    double line = bottomLineHeight->constant();
    m_bottomLine->setFrame({0, height - line, width, line});
}

} // namespace veltrox
