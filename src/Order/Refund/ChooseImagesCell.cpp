/*
 * Builds a table row of three equal photo slots and redraws them from a RefundPhotos. loadFromNib
 * makes each slot as a view holding an image and a button, then draws the state without photos;
 * showPhotos can redraw the same views later. A tap goes from the button to its chooseImg method
 * and on to the weakly held delegate.
 */
#include "Order/Refund/ChooseImagesCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/Refund/RefundPhotos.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <array>

namespace veltrox {

namespace {

constexpr double kSlotSize = 70;
constexpr double kGap = 15;

} // namespace

std::shared_ptr<ChooseImagesCell> ChooseImagesCell::loadFromNib() {
    auto cell = std::shared_ptr<ChooseImagesCell>(new ChooseImagesCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Indexed by slot in the loop below, so the order here decides which handler a button calls.
    const std::array<void (ChooseImagesCell::*)(), 3> actions{
        &ChooseImagesCell::chooseImg01, &ChooseImagesCell::chooseImg02, &ChooseImagesCell::chooseImg03};
    for (int slot = 0; slot < 3; ++slot) {
        auto view = platform::View::create();
        auto image = ScreenKit::photoView();
        auto button = platform::Button::create();
        button->setAccessibilityIdentifier("photoSlot" + std::to_string(slot + 1));
        button->addTarget(cell, platform::ControlEvent::TouchUpInside, actions[slot]);
        // The button is added after the image and so lies above it: a slot that already shows a
        // photo still takes taps.
        view->addSubview(image);
        view->addSubview(button);
        cell->contentView()->addSubview(view);
        (slot == 0 ? cell->view01 : slot == 1 ? cell->view02 : cell->view03) = view;
        (slot == 0 ? cell->imgView01 : slot == 1 ? cell->imgView02 : cell->imgView03) = image;
        (slot == 0 ? cell->btn01 : slot == 1 ? cell->btn02 : cell->btn03) = button;
    }
    // Must follow the loop, since showPhotos uses the views, images and buttons of all three
    // slots.
    cell->showPhotos(RefundPhotos());
    return cell;
}

ChooseImagesCell::ChooseImagesCell()
    : TableViewCell(platform::TableViewCellStyle::Default, "chooseImagesCell") {}

void ChooseImagesCell::showPhotos(const RefundPhotos& photos) {
    const std::array<platform::View*, 3> views{view01.get(), view02.get(), view03.get()};
    const std::array<platform::ImageView*, 3> images{imgView01.get(), imgView02.get(), imgView03.get()};
    const std::array<platform::Button*, 3> buttons{btn01.get(), btn02.get(), btn03.get()};
    for (int slot = 1; slot <= 3; ++slot) {
        // RefundPhotos counts slots from 1 while the arrays here count from 0, hence the separate
        // index.
        const auto* photo = photos.at(slot);
        auto index = static_cast<size_t>(slot - 1);
        images[index]->setImage(photo ? photo->image : nullptr);
        // The button covers the image, so its background is cleared when there is a photo to see.
        buttons[index]->setBackgroundImage(photo ? nullptr : platform::Image::named("add_image"));
        // With imgIndex() at 2, slots 1 and 2 show and slot 3 is hidden.
        views[index]->setHidden(slot > photos.imgIndex());
    }
}

void ChooseImagesCell::chooseImg01() {
    if (auto listener = delegate.lock()) listener->chooseImage01();
}

void ChooseImagesCell::chooseImg02() {
    if (auto listener = delegate.lock()) listener->chooseImage02();
}

void ChooseImagesCell::chooseImg03() {
    if (auto listener = delegate.lock()) listener->chooseImage03();
}

void ChooseImagesCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double top = (bounds().size.height - kSlotSize) / 2;
    const std::array<platform::View*, 3> views{view01.get(), view02.get(), view03.get()};
    for (size_t slot = 0; slot < views.size(); ++slot) {
        // The left edges come out at 15, 100 and 185: each slot is 70 wide with a gap of 15.
        views[slot]->setFrame(
            {kGap + static_cast<double>(slot) * (kSlotSize + kGap), top, kSlotSize, kSlotSize});
        for (const auto& inner : views[slot]->subviews())
            inner->setFrame({0, 0, kSlotSize, kSlotSize});
    }
}

} // namespace veltrox
