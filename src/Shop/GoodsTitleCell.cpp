/*
 * Shows a wrapped title in a table row and tells the table beforehand how high that row must be.
 */
#include "Shop/GoodsTitleCell.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<GoodsTitleCell> GoodsTitleCell::loadFromNib() {
    auto cell = std::shared_ptr<GoodsTitleCell>(new GoodsTitleCell());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->titleLbl = platform::Label::create();
    cell->titleLbl->setFont(platform::Font::systemFont(fontSize));
    cell->titleLbl->setTextColor(platform::Color::rgb(51, 51, 51));
    cell->titleLbl->setNumberOfLines(0);
    cell->contentView()->addSubview(cell->titleLbl);
    return cell;
}

GoodsTitleCell::GoodsTitleCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

// The 30 taken from the width and added to the height are the margins layoutSubviews leaves around
// titleLbl, so change both together. A title that measures 40 high needs a row of 70.
double GoodsTitleCell::heightForTitle(const std::string& title, double width) {
    return platform::TextMeasurer::current()
               .measure(title, platform::Font::systemFont(fontSize), width - 30, 0, 0)
               .height +
           30;
}

void GoodsTitleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    titleLbl->setFrame({15, 15, bounds().size.width - 30, bounds().size.height - 30});
}

} // namespace veltrox
