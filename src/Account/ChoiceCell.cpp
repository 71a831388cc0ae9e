/*
 * Builds the picker row once with icon, text and mark, then repaints it through showChoice for
 * whichever entry it carries, while layoutSubviews keeps the mark placed for the row's current
 * size.
 */
#include "Account/ChoiceCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<ChoiceCell> ChoiceCell::create(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<ChoiceCell>(new ChoiceCell(std::move(reuseIdentifier)));
    cell->typeImg = platform::ImageView::create({15, 13, 24, 24});
    cell->typeLabel = platform::Label::create({15, 0, 240, 50});
    cell->typeLabel->setFont(platform::Font::systemFont(15));
    cell->selectedImg = ScreenKit::checkMark("choiceMark");
    for (auto& view : std::initializer_list<std::shared_ptr<platform::View>>{cell->typeImg, cell->typeLabel,
                                                                             cell->selectedImg})
        cell->contentView()->addSubview(view);
    return cell;
}

ChoiceCell::ChoiceCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// Sets both hidden flags on each call, so a reused row drops the icon and mark of its former
// entry. The text starts at 15 without an icon and at 50 with one, 11 points past the icon's right
// edge at 39.
void ChoiceCell::showChoice(const std::string& text, const std::string& icon, bool chosen) {
    typeLabel->setText(text);
    typeImg->setHidden(icon.empty());
    if (!icon.empty()) typeImg->setImageNamed(icon);
    typeLabel->setFrame({icon.empty() ? 15.0 : 50.0, 0, 240, 50});
    selectedImg->setHidden(!chosen);
}

void ChoiceCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    ScreenKit::placeCheckMark(*selectedImg, bounds().size);
}

} // namespace veltrox
