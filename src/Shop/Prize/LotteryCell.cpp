#include "Shop/Prize/LotteryCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Label.h"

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
    prizeClass = platform::Label::create();
    prizeClass->setFont(platform::Font::systemFont(13));
    prizeClass->setTextColor(platform::Color::rgb(240, 131, 0));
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

void LotteryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    lotteryTitle->setFrame({15, 12, width - 30, 22});
    prizeClass->setFrame({15, 38, (width - 30) / 2, 18});
    personCount->setFrame({width / 2, 38, width / 2 - 15, 18});
    double line = ScreenKit::hairline();
    m_bottomLine->setFrame({15, height - line, width - 15, line});
}

} // namespace veltrox
