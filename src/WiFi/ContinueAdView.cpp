/*
 * Builds the pop-up in code as a fixed stack of subviews and passes its two button taps on to the
 * delegate. loadFromNib() adds the views back to front, so the order of the calls decides what
 * covers what. The owner has to set the weak delegate after loading; without one, or once it is
 * gone, both taps do nothing.
 */
#include "WiFi/ContinueAdView.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

namespace {

// Splits the height of 290: the pictures take the top 150 points and the white panel the remaining
// 140.
constexpr double kPictureHeight = 150;

} // namespace

ContinueAdView::ContinueAdView() : platform::View({0, 0, width, height}) {}

std::shared_ptr<ContinueAdView> ContinueAdView::loadFromNib() {
    auto popup = std::shared_ptr<ContinueAdView>(new ContinueAdView());

    popup->imgBg = platform::ImageView::create({0, 0, width, height});
    popup->addSubview(popup->imgBg);

    popup->defaultAD = platform::ImageView::create({0, 0, width, kPictureHeight});
    popup->defaultAD->setImageNamed("continue_ad_default");
    popup->defaultAD->setContentMode(platform::ContentMode::ScaleAspectFill);
    popup->defaultAD->setClipsToBounds(true);
    popup->addSubview(popup->defaultAD);
    // Has the default picture's frame and is added after it, so an image set here covers the
    // default, which shows as long as this view is empty.
    popup->adImg = platform::ImageView::create({0, 0, width, kPictureHeight});
    popup->adImg->setAccessibilityIdentifier("continueAdImg");
    popup->adImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    popup->adImg->setClipsToBounds(true);
    popup->addSubview(popup->adImg);

    popup->tipsBG = platform::View::create({0, kPictureHeight, width, height - kPictureHeight});
    popup->tipsBG->setBackgroundColor(platform::Color::white());
    popup->addSubview(popup->tipsBG);

    // Children of tipsBG are placed in its own coordinates: y 12 here is y 162 in the pop-up.
    popup->clockView = platform::ImageView::create({16, 12, 24, 24});
    popup->clockView->setImageNamed("clock_on");
    popup->tipsBG->addSubview(popup->clockView);
    popup->tipsTitle = platform::Label::create({48, 10, width - 64, 28});
    popup->tipsTitle->setFont(platform::Font::boldSystemFont(16));
    popup->tipsTitle->setTextColor(platform::Color::rgb(51, 51, 51));
    popup->tipsBG->addSubview(popup->tipsTitle);
    popup->tipsLabel = platform::Label::create({16, 40, width - 32, 46});
    popup->tipsLabel->setNumberOfLines(0);
    popup->tipsLabel->setFont(platform::Font::systemFont(13));
    popup->tipsLabel->setTextColor(platform::Color::rgb(102, 102, 102));
    popup->tipsBG->addSubview(popup->tipsLabel);

    // Ends at 92 + 38 = 130, which leaves 10 of the panel's 140 points below it.
    popup->continueBtn = platform::Button::create(platform::ButtonType::Custom, {30, 92, width - 60, 38});
    popup->continueBtn->setAccessibilityIdentifier("continueAdBtn");
    popup->continueBtn->setBackgroundColor(ScreenKit::green());
    popup->continueBtn->setTitleColor(platform::Color::white());
    popup->continueBtn->addTarget(popup, platform::ControlEvent::TouchUpInside, &ContinueAdView::doContinue);
    popup->tipsBG->addSubview(popup->continueBtn);

    // Spans x 260 to 296, 4 points in from the right edge. It is added to the pop-up itself, after
    // the pictures, so they cannot cover it.
    auto close = platform::Button::create(platform::ButtonType::Custom, {width - 40, 4, 36, 36});
    close->setAccessibilityIdentifier("continueAdClose");
    close->setImage(platform::Image::named("popup_close"));
    close->addTarget(popup, platform::ControlEvent::TouchUpInside, &ContinueAdView::doClose);
    popup->addSubview(close);
    return popup;
}

void ContinueAdView::doClose() {
    if (auto owner = delegate.lock()) owner->closeAdView();
}

void ContinueAdView::doContinue() {
    if (auto owner = delegate.lock()) owner->continueAd();
}

} // namespace veltrox
