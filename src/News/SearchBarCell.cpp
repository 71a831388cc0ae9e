/*
 * Draws a search box that is really a button and hands its tap to a weakly held delegate, so a tap
 * after the list is gone does nothing.
 */
#include "News/SearchBarCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/Button.h"

namespace veltrox {

std::shared_ptr<SearchBarCell> SearchBarCell::create() {
    auto cell = std::shared_ptr<SearchBarCell>(new SearchBarCell());
    // Called after construction because it registers the cell through self(), which needs a shared
    // pointer that already owns it.
    cell->awakeFromNib();
    return cell;
}

SearchBarCell::SearchBarCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void SearchBarCell::awakeFromNib() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(ScreenKit::pageBackground());
    m_box = platform::Button::create();
    m_box->setTitle("搜索感兴趣的资讯");
    m_box->setTitleFont(platform::Font::systemFont(14));
    m_box->setTitleColor(platform::Color::rgb(170, 170, 170));
    m_box->setBackgroundColor(platform::Color::white());
    m_box->setAccessibilityIdentifier("newsSearchBox");
    m_box->setCornerRadius(5);
    m_box->setBorderWidth(ScreenKit::hairline());
    m_box->setBorderColor(platform::Color::rgb(203, 203, 203));
    m_box->addTarget(self<SearchBarCell>(), platform::ControlEvent::TouchUpInside, &SearchBarCell::search);
    contentView()->addSubview(m_box);
    searchView = m_box;
}

void SearchBarCell::search() {
    if (auto d = delegate.lock()) d->doSearch();
}

void SearchBarCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The height comes from the fixed row height, the width from the actual bounds: on a 320-point
    // row the box is 304 by 30.
    m_box->setFrame({8, 7, bounds().width() - 16, height - 14});
}

} // namespace veltrox
