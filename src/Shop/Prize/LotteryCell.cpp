/*
 * Shows one lottery record in three labels and works out the height they need. show() sets the
 * texts and place() then measures and positions them, so the texts must be set first. The height a
 * table asks for and the later layout of the real cell both come from place(), which keeps them in
 * step as long as the width is the same.
 */
#include "Shop/Prize/LotteryCell.h"

#include "Common/Views/ScreenKit.h"
#include "Common/Views/TextHeight.h"
#include "Model/LotteryInfo.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

std::shared_ptr<LotteryCell> LotteryCell::loadFromNib() {
    auto cell = std::shared_ptr<LotteryCell>(new LotteryCell());
    cell->build();
    return cell;
}

LotteryCell::LotteryCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void LotteryCell::build() {
    lotteryTitle = platform::Label::create();
    lotteryTitle->setFont(platform::Font::systemFont(15));
    lotteryTitle->setTextColor(platform::Color::rgb(51, 51, 51));
    lotteryTitle->setNumberOfLines(0);
    prizeClass = platform::Label::create();
    prizeClass->setFont(platform::Font::systemFont(13));
    prizeClass->setTextColor(platform::Color::rgb(240, 131, 0));
    prizeClass->setNumberOfLines(0);
    personCount = platform::Label::create();
    personCount->setFont(platform::Font::systemFont(12));
    personCount->setTextColor(platform::Color::rgb(153, 153, 153));
    personCount->setTextAlignment(platform::TextAlignment::Right);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    contentView()->addSubview(lotteryTitle);
    contentView()->addSubview(prizeClass);
    contentView()->addSubview(personCount);
    contentView()->addSubview(m_bottomLine);
}

// Measures on a throwaway cell, so no cell on screen is touched.
double LotteryCell::heightFor(const LotteryInfo& info, double width) {
    auto cell = loadFromNib();
    cell->show(info);
    return cell->place(width);
}

void LotteryCell::show(const LotteryInfo& info) {
    lotteryTitle->setText(info.title);
    prizeClass->setText(info.prizeClass);
    personCount->setText(info.personCount + "人参与");
}

double LotteryCell::place(double width) {
    double textWidth = width - 30;
    double titleHeight = textHeight(*lotteryTitle, textWidth, 22);
    lotteryTitle->setFrame({15, 12, textWidth, titleHeight});
    // The number taking part keeps to the class's first line, as wide as it needs up to half the
    // row; the class wraps in what it leaves.
    double y = 12 + titleHeight + 4;
    // Rounded up so that a fraction of a point does not cut the text. In a row 320 wide textWidth
    // is 290, so the count gets at most 145; if it needs 60, the class is left 290 - 60 - 10 =
    // 220.
    double countWidth = std::min(textWidth / 2, std::ceil(personCount->sizeThatFits({0, 0}).width));
    personCount->setFrame({width - 15 - countWidth, y, countWidth, 18});
    double classWidth = textWidth - countWidth - 10;
    double classHeight = textHeight(*prizeClass, classWidth, 18);
    prizeClass->setFrame({15, y, classWidth, classHeight});
    // With one line each this is 12 + 22 + 4 + 18 + 14 = 70, exactly rowHeight. A change to any of
    // these numbers has to be matched there.
    return std::max(rowHeight, y + classHeight + 14);
}

void LotteryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The returned height is not needed here, as the row already has its size; the line below goes
    // by the actual bounds.
    place(bounds().size.width);
    double line = ScreenKit::hairline();
    m_bottomLine->setFrame({15, bounds().size.height - line, bounds().size.width - 15, line});
}

} // namespace veltrox
