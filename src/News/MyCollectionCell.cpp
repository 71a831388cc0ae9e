#include "News/MyCollectionCell.h"

#include "platform/ui/Label.h"

namespace veltrox {

MyCollectionCell::MyCollectionCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, 320, rowHeight});
}

std::shared_ptr<MyCollectionCell> MyCollectionCell::loadFromNib() {
    auto cell = std::shared_ptr<MyCollectionCell>(new MyCollectionCell());
    cell->titile = platform::Label::create();
    cell->titile->setFont(platform::Font::systemFont(15));
    cell->titile->setTextColor(platform::Color::rgb(51, 51, 51));
    // A title takes a second line in the row's height; a longer one ends with an ellipsis.
    cell->titile->setNumberOfLines(2);
    cell->contentView()->addSubview(cell->titile);
    return cell;
}

void MyCollectionCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    titile->setFrame({16, 0, bounds().width() - 32, bounds().height()});
}

} // namespace veltrox
