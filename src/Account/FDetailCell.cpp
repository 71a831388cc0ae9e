/*
 * Shows one row of a feedback item, either the reply or the user's own text with photos, on top of
 * the base cell's layout. updateUI picks the row and calls fill, which calls back photoShown for
 * each photo so that a tap button lands over it. A tap goes to scaleImage, which covers the window
 * with the enlarged photo until dismissBigimage removes it.
 */
#include "Account/FDetailCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace veltrox {

using platform::Color;

FDetailCell::FDetailCell() {
    setReuseIdentifier(kReuseIdentifier);
}

std::shared_ptr<FDetailCell> FDetailCell::create() {
    auto cell = std::shared_ptr<FDetailCell>(new FDetailCell());
    cell->build(20);
    cell->m_replyImageView->setImageNamed("reply_true");
    cell->m_contentImg = platform::ImageView::create(cell->m_replyImageView->frame());
    cell->m_contentImg->setImageNamed("reply_false");
    cell->m_contentImg->setAccessibilityIdentifier("ownMark");
    cell->contentView()->addSubview(cell->m_contentImg);
    for (int i = 0; i < kPhotos; ++i) {
        auto button = platform::Button::create(platform::ButtonType::Custom, cell->m_imgViews[i]->frame());
        button->setHidden(true);
        button->addTarget(cell, platform::ControlEvent::TouchUpInside,
                          [i](FDetailCell& me) { me.scaleImage(i); });
        cell->contentView()->addSubview(button);
        cell->m_buttons[i] = button;
    }
    return cell;
}

void FDetailCell::photoShown(int index) {
    m_buttons[index]->setFrame(m_imgViews[index]->frame());
    m_buttons[index]->setHidden(false);
}

void FDetailCell::updateUI(const FeedbackInfo& info, int flag) {
    // Hidden first because fill uncovers only the buttons of the photos it shows, and a reused
    // cell may carry more from its last row.
    for (auto& button : m_buttons)
        button->setHidden(true);
    const bool replyRow = flag == 0 && !info.reply.empty();
    m_replyImageView->setHidden(!replyRow);
    m_contentImg->setHidden(replyRow);
    if (replyRow)
        fill(FeedbackRowKind::DetailReply, info.reply, info.replyDate, {});
    else
        fill(FeedbackRowKind::DetailUser, info.content, info.commitDate, info.imgList);
}

void FDetailCell::scaleImage(int index) {
    auto photo = m_imgViews.at(index)->image();
    auto target = window();
    // With no picture loaded yet, or the cell outside a window, the tap does nothing.
    if (!photo || !target) return;
    const auto bounds = platform::Screen::main().bounds();
    auto cover = platform::View::create(bounds);
    cover->setBackgroundColor(Color::black());
    cover->setAccessibilityIdentifier("bigImageCover");
    const double s = bounds.size.width;
    const auto size = photo->size();
    // As wide as the screen with proportions kept: on a width of 375 a 750 by 500 photo becomes
    // 375 by 250. A photo of zero width gets height 0 instead of a division by zero.
    auto big =
        platform::ImageView::create({0, 0, s, size.width > 0 ? s * size.height / size.width : 0}, photo);
    big->setCenter({bounds.size.width / 2, bounds.size.height / 2});
    big->setAccessibilityIdentifier("bigImage");
    cover->addSubview(big);
    auto close = platform::Button::create(platform::ButtonType::Custom, bounds);
    close->setAccessibilityIdentifier("bigImageClose");
    close->addTarget(self<FDetailCell>(), platform::ControlEvent::TouchUpInside,
                     &FDetailCell::dismissBigimage);
    // Added last and as large as the screen, so it lies above the photo and takes the tap wherever
    // it falls.
    cover->addSubview(close);
    target->addSubview(cover);
    m_cover = cover;
    m_bigImageView = big;
}

void FDetailCell::dismissBigimage() {
    if (auto cover = m_cover.lock()) cover->removeFromSuperview();
    m_cover.reset();
    m_bigImageView.reset();
}

} // namespace veltrox
