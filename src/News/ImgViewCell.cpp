/*
 * Shows a single picture that fills the whole row and follows its size at each layout.
 */
#include "News/ImgViewCell.h"

#include "platform/ui/ImageView.h"

namespace veltrox {

ImgViewCell::ImgViewCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<ImgViewCell> ImgViewCell::create() {
    auto cell = std::shared_ptr<ImgViewCell>(new ImgViewCell());
    cell->imgView = platform::ImageView::create();
    cell->imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill lets a picture of another shape reach past the view's edges; clipping keeps it
    // off the neighbouring rows.
    cell->imgView->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->imgView);
    return cell;
}

void ImgViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    imgView->setFrame(bounds());
}

} // namespace veltrox
