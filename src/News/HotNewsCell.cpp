/*
 * Builds a table row with a title, a short bar to its left and thin lines at top and bottom, all
 * placed by hand. The three constraints serve as stored sizes: layoutSubviews() reads their
 * constants and computes the frames from them. The header look is applied at creation and again
 * before each reuse, so a user of the cell sets only what differs from it.
 */
#include "News/HotNewsCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {

const platform::Color kLine = platform::Color::rgb(230, 230, 230);
constexpr double kLeftLineWidth = 3;

} // namespace

HotNewsCell::HotNewsCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, 320, rowHeight});
}

std::shared_ptr<HotNewsCell> HotNewsCell::loadFromNib() {
    auto cell = std::shared_ptr<HotNewsCell>(new HotNewsCell());
    cell->awakeFromNib();
    return cell;
}

void HotNewsCell::awakeFromNib() {
    double pixel = ScreenKit::hairline();
    topLine = platform::View::create();
    topLine->setBackgroundColor(kLine);
    topLine->setAccessibilityIdentifier("hotNewsTopLine");
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(kLine);
    m_leftLine = platform::View::create();
    m_leftLine->setBackgroundColor(platform::Color::rgb(244, 73, 82));
    titleLbl = platform::Label::create();
    // A hot item's title takes a second line in the row's height; a longer one ends with an ellipsis.
    titleLbl->setNumberOfLines(2);
    leftLineWidth = platform::LayoutConstraint::create("leftLineWidth", kLeftLineWidth);
    topLineHeight = platform::LayoutConstraint::create("topLineHeight", pixel);
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", pixel);
    for (auto& constraint : {leftLineWidth, topLineHeight, bottomLineHeight})
        addConstraint(constraint);
    // The cast gives the label the same pointer type as the other views, which the braced list
    // needs to deduce its element type.
    for (auto& view : {topLine, m_bottomLine, m_leftLine, std::static_pointer_cast<platform::View>(titleLbl)})
        contentView()->addSubview(view);
    applyLayoutDefaults();
}

// Undoes what an item row changes: the hidden top line, the zero bar width, the text and the font.
// The selection style is not reset here, so whoever fills the cell sets it for both kinds of row.
void HotNewsCell::applyLayoutDefaults() {
    topLine->setHidden(false);
    leftLineWidth->setConstant(kLeftLineWidth);
    titleLbl->setText("热点新闻");
    titleLbl->setFont(platform::Font::boldSystemFont(15));
    titleLbl->setTextColor(platform::Color::rgb(51, 51, 51));
}

void HotNewsCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    applyLayoutDefaults();
}

void HotNewsCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width();
    double height = bounds().height();
    topLine->setFrame({0, 0, width, topLineHeight->constant()});
    m_bottomLine->setFrame({0, height - bottomLineHeight->constant(), width, bottomLineHeight->constant()});
    double bar = leftLineWidth->constant();
    m_leftLine->setFrame({15, (height - 16) / 2, bar, 16});
    // The gap of 8 goes with the bar. With a bar of 3 the title starts at 15 + 3 + 8 = 26; with a
    // bar of 0 it starts at 15, in line with where the bar would be.
    double left = 15 + bar + (bar > 0 ? 8 : 0);
    titleLbl->setFrame({left, 0, width - left - 15, height});
}

} // namespace veltrox
