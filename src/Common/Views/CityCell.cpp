/*
 * Builds the row in code, with the name on the left and the check mark on the right of a 320 point
 * wide cell.
 */
#include "Common/Views/CityCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

CityCell::CityCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, 320, 50});
}

std::shared_ptr<CityCell> CityCell::loadFromNib() {
    auto cell = std::shared_ptr<CityCell>(new CityCell());
    auto name = platform::Label::create({15, 10, 240, 30});
    name->setFont(platform::Font::systemFont(16));
    name->setTextColor(platform::Color::rgb(51, 51, 51));
    name->setAccessibilityIdentifier("cityName");
    cell->contentView()->addSubview(name);
    auto check = platform::ImageView::create({280, 16, 18, 18});
    check->setImageNamed("city_selected");
    check->setAccessibilityIdentifier("citySelected");
    cell->contentView()->addSubview(check);
    // Both members are weak; the content view owns the label and the picture, so they last as long
    // as they stay in it.
    cell->cityName = name;
    cell->selectedImg = check;
    return cell;
}

} // namespace veltrox
