/*
 * Builds the receiver row and stacks it from the top: notice strip, then name and phone side by
 * side, then the address. Every vertical position is counted from the strip's height, held in
 * `tipsViewH`, so setting that constant to 0 moves the rest up and closes the gap at the next
 * layout.
 */
#include "Order/OrderReceiverCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

std::shared_ptr<OrderReceiverCell> OrderReceiverCell::loadXib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderReceiverCell>(new OrderReceiverCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->m_tipsView = platform::View::create();
    cell->m_tipsView->setBackgroundColor(platform::Color::rgb(255, 246, 229));
    // Keeps the notice text from being drawn outside the strip when the strip is made thin.
    cell->m_tipsView->setClipsToBounds(true);
    cell->m_tipsView->setAccessibilityIdentifier("receiverNotice");
    cell->m_tipsLbl = ScreenKit::label(12, platform::Color::rgb(240, 131, 0), noticeText);
    cell->m_tipsView->addSubview(cell->m_tipsLbl);
    cell->userName = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->phoneNo = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->addr = ScreenKit::label(13, OrderRowStyle::greyText());
    cell->addr->setNumberOfLines(2);
    cell->moreImgView = OrderRowStyle::arrow();
    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->m_tipsView, cell->userName, cell->phoneNo, cell->addr, cell->moreImgView})
        content->addSubview(view);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "BottomLineHeight", cell->BottomLineHeight);
    // The strip is 24 points high from the start, so a page that wants no notice has to set this
    // to 0 itself.
    cell->tipsViewH = platform::LayoutConstraint::create("tipsViewH", 24);
    content->addConstraint(cell->tipsViewH);
    return cell;
}

OrderReceiverCell::OrderReceiverCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void OrderReceiverCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, strip = tipsViewH->constant();
    m_tipsView->setHidden(strip <= 0);
    m_tipsView->setFrame({0, 0, width, strip});
    m_tipsLbl->setFrame({15, 0, width - 30, strip});
    // The texts end 38 points short of the edge: 15 of margin, 8 of arrow and 15 between them. At
    // width 375 `right` is 337, the name spans 15 to 183.5 and the phone 183.5 to 337.
    double right = width - 38;
    userName->setFrame({15, strip + 8, right / 2, 20});
    phoneNo->setFrame({15 + right / 2, strip + 8, right / 2 - 15, 20});
    // The address takes up to two lines in what the row leaves under the name; a longer one ends
    // with an ellipsis.
    addr->setFrame({15, strip + 30, right - 15, std::max(20.0, bounds().size.height - strip - 32)});
    moreImgView->setFrame({width - 23, strip + 28, 8, 14});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *BottomLineHeight, 0, bounds());
}

} // namespace veltrox
