/*
 * Builds a row from a tick image and a reason text. setChecked only swaps the picture and the cell
 * remembers no state, so whoever fills the rows must call it for reused cells too, or an old tick
 * would remain.
 */
#include "Order/Refund/ReasonCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<ReasonCell> ReasonCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<ReasonCell>(new ReasonCell(std::move(reuseIdentifier)));
    cell->checkImg = platform::ImageView::create();
    cell->reasonLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->contentView()->addSubview(cell->checkImg);
    cell->contentView()->addSubview(cell->reasonLbl);
    cell->setChecked(false);
    return cell;
}

ReasonCell::ReasonCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void ReasonCell::setChecked(bool checked) {
    checkImg->setImage(platform::Image::named(checked ? "check_true" : "check_false"));
}

void ReasonCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    checkImg->setFrame({15, (size.height - 18) / 2, 18, 18});
    // The tick ends at 33, so the text starts 10 after it; the width less 58 leaves 15 on the
    // right.
    reasonLbl->setFrame({43, 0, size.width - 58, size.height});
}

} // namespace veltrox
