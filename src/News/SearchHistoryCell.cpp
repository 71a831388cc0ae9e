/*
 * Builds a keyword row in code: a label, a remove button and a line along the bottom, placed by
 * hand from the cell's bounds. The list that dequeues the cell sets its text, rowIndex and
 * delegate afterwards. A tap on the button then passes that rowIndex to the delegate, if it still
 * exists.
 */
#include "News/SearchHistoryCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {

const platform::Color kLine = platform::Color::rgb(230, 230, 230);

} // namespace

SearchHistoryCell::SearchHistoryCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, 320, rowHeight});
}

std::shared_ptr<SearchHistoryCell> SearchHistoryCell::loadFromNib() {
    auto cell = std::shared_ptr<SearchHistoryCell>(new SearchHistoryCell());
    // Runs only once a shared pointer owns the cell, because it hands self() out as the button's
    // target.
    cell->awakeFromNib();
    return cell;
}

void SearchHistoryCell::awakeFromNib() {
    keyLbl = platform::Label::create();
    keyLbl->setFont(platform::Font::systemFont(15));
    keyLbl->setTextColor(platform::Color::rgb(51, 51, 51));
    removeBtn = platform::Button::create();
    removeBtn->setImage(platform::Image::named("btn_close"), platform::ControlState::Normal);
    removeBtn->setAccessibilityIdentifier("removeSearchKey");
    removeBtn->addTarget(self<SearchHistoryCell>(), platform::ControlEvent::TouchUpInside,
                         &SearchHistoryCell::doRemove);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(kLine);
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    addConstraint(bottomLineHeight);
    for (auto& view : {std::static_pointer_cast<platform::View>(keyLbl),
                       std::static_pointer_cast<platform::View>(removeBtn), m_bottomLine})
        contentView()->addSubview(view);
}

void SearchHistoryCell::doRemove() {
    // The index dates from the last time the row was filled, so after a removal the rows below
    // need a reload.
    if (auto d = delegate.lock()) d->removeKeyWithIndex(rowIndex);
}

void SearchHistoryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width();
    double height = bounds().height();
    // At a width of 320 the label spans 15 to 275 and the button the last 45 points, so they never
    // overlap.
    keyLbl->setFrame({15, 0, width - 15 - 45, height});
    removeBtn->setFrame({width - 45, 0, 45, height});
    m_bottomLine->setFrame(
        {15, height - bottomLineHeight->constant(), width - 15, bottomLineHeight->constant()});
}

} // namespace veltrox
