/*
 * Builds a 50-point-high row with a title label and a grey, right-aligned value label, and fits
 * the value's width to the row on each layout pass.
 */
#include "Account/PersonalCell.h"

#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<PersonalCell> PersonalCell::create() {
    auto cell = std::shared_ptr<PersonalCell>(new PersonalCell());
    cell->cellName = platform::Label::create({15, 0, 100, 50});
    cell->cellName->setFont(platform::Font::systemFont(15));
    cell->cellValue = platform::Label::create({115, 0, 200, 50});
    cell->cellValue->setFont(platform::Font::systemFont(15));
    cell->cellValue->setTextColor(platform::Color::rgb(136, 136, 136));
    cell->cellValue->setTextAlignment(platform::TextAlignment::Right);
    cell->contentView()->addSubview(cell->cellName);
    cell->contentView()->addSubview(cell->cellValue);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

PersonalCell::PersonalCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void PersonalCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // At a row width of 320 the value is 170 wide and ends at 285, leaving 35 for the disclosure
    // arrow. Rows narrower than 150 get width 0, not a negative one.
    cellValue->setFrame({115, 0, std::max(0.0, bounds().size.width - 150), 50});
}

} // namespace veltrox
