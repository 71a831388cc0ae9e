/*
 * Builds the editor's closing row in code and turns its button taps into calls. loadFromNib
 * creates the views, adds them to the content view and wires the targets; save and deleteReceiver
 * then pass a tap on to two separate delegates. The default toggle stays inside the row: the
 * selected state of defaultBtn holds the choice, and checkImg only mirrors it.
 */
#include "Order/Address/SaveReceiverCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace veltrox {

std::shared_ptr<SaveReceiverCell> SaveReceiverCell::loadFromNib() {
    auto cell = std::shared_ptr<SaveReceiverCell>(new SaveReceiverCell());
    cell->setBackgroundColor(ScreenKit::pageBackground());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);

    cell->defaultBtn = platform::Button::create();
    cell->defaultBtn->setTitle("设为默认地址");
    cell->defaultBtn->setTitleColor(platform::Color::rgb(51, 51, 51));
    cell->defaultBtn->setAccessibilityIdentifier("defaultBtn");
    cell->checkImg = platform::ImageView::create({}, platform::Image::named("check_false"));

    cell->saveBtn = platform::Button::create();
    cell->saveBtn->setTitle("保存");
    cell->saveBtn->setTitleColor(platform::Color::white());
    cell->saveBtn->setBackgroundColor(ScreenKit::green());
    cell->saveBtn->setCornerRadius(6);

    cell->delBtn = platform::Button::create();
    cell->delBtn->setTitle("删除");
    cell->delBtn->setTitleColor(platform::Color::rgb(51, 51, 51));
    cell->delBtn->setBackgroundColor(platform::Color::white());
    cell->delBtn->setCornerRadius(6);
    cell->delBtn->setClipsToBounds(true);
    cell->delBtn->setBorderWidth(ScreenKit::hairline());
    cell->delBtn->setBorderColor(ScreenKit::lineGrey());

    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->defaultBtn, cell->checkImg, cell->saveBtn, cell->delBtn})
        content->addSubview(view);
    // The targets need a shared pointer to the finished cell, so they are wired here and not in
    // the constructor, where none exists yet.
    cell->defaultBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &SaveReceiverCell::setDefault);
    cell->saveBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &SaveReceiverCell::save);
    cell->delBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &SaveReceiverCell::deleteReceiver);
    return cell;
}

SaveReceiverCell::SaveReceiverCell()
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void SaveReceiverCell::save() {
    if (auto listener = delegate.lock()) listener->save();
}

// Has its own delegate: a row given only `delegate` still saves, while a tap on delete does
// nothing.
void SaveReceiverCell::deleteReceiver() {
    if (auto listener = delReceiverCellDelegate.lock()) listener->deleteReceiver();
}

void SaveReceiverCell::setDefault() {
    showDefault(!defaultBtn->isSelected());
}

// Changes button and image together; selecting defaultBtn alone would leave the old picture.
void SaveReceiverCell::showDefault(bool selected) {
    defaultBtn->setSelected(selected);
    checkImg->setImage(platform::Image::named(selected ? "check_true" : "check_false"));
}

// Save ends at 50 + 40 = 90 and delete at 100 + 40 = 140, within the rowHeight of 150.
void SaveReceiverCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width();
    checkImg->setFrame({15, 12, 18, 18});
    defaultBtn->setFrame({15, 6, 140, 30});
    saveBtn->setFrame({15, 50, width - 30, 40});
    delBtn->setFrame({15, 100, width - 30, 40});
}

} // namespace veltrox
