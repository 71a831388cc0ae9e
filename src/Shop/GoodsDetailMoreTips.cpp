/*
 * Builds the tip row in code and places its parts by hand: a centred text of fixed width with a
 * line on either side. The line thickness is held in two constraints that are read again at each
 * layout, so a changed constant shows after the next one.
 */
#include "Shop/GoodsDetailMoreTips.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {
constexpr double kTextWidth = 150;
} // namespace

std::shared_ptr<GoodsDetailMoreTips> GoodsDetailMoreTips::loadFromNib() {
    auto cell = std::shared_ptr<GoodsDetailMoreTips>(new GoodsDetailMoreTips());
    cell->build();
    return cell;
}

GoodsDetailMoreTips::GoodsDetailMoreTips() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void GoodsDetailMoreTips::build() {
    msg = platform::Label::create();
    msg->setFont(platform::Font::systemFont(13));
    msg->setTextColor(platform::Color::rgb(153, 153, 153));
    msg->setTextAlignment(platform::TextAlignment::Center);
    m_leftLine = platform::View::create();
    m_rightLine = platform::View::create();
    for (const auto& line : {m_leftLine, m_rightLine})
        line->setBackgroundColor(platform::Color::rgb(200, 200, 200));
    contentView()->addSubview(m_leftLine);
    contentView()->addSubview(msg);
    contentView()->addSubview(m_rightLine);
    leftLineH = platform::LayoutConstraint::create("leftLineH", ScreenKit::hairline());
    rightLineH = platform::LayoutConstraint::create("rightLineH", ScreenKit::hairline());
    addConstraint(leftLineH);
    addConstraint(rightLineH);
}

void GoodsDetailMoreTips::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, middle = bounds().size.height / 2;
    // The text is centred and the lines share what remains, 15 points from the cell's edges and 10
    // from the text. At a width of 375, side is 112.5: the left line runs from 15 to 102.5, the
    // text from 112.5 to 262.5 and the right line from 272.5 to 360.
    double side = (width - kTextWidth) / 2;
    m_leftLine->setFrame({15, middle, side - 25, leftLineH->constant()});
    msg->setFrame({side, 0, kTextWidth, bounds().size.height});
    m_rightLine->setFrame({side + kTextWidth + 10, middle, side - 25, rightLineH->constant()});
}

} // namespace veltrox
