/*
 * Builds the shake hint as a fixed 220 by 215 white card, with the picture and its caption both
 * centred on x = 110.
 */
#include "Account/ShakeTipsView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<ShakeTipsView> ShakeTipsView::create() {
    // The constructor is protected, so std::make_shared could not reach it; the object is made
    // here with new.
    auto view = std::shared_ptr<ShakeTipsView>(new ShakeTipsView());
    view->shakeImg = platform::ImageView::create({60, 24, 100, 100});
    view->shakeImg->setImageNamed("shake_phone");
    view->tipsLabel = platform::Label::create({10, 140, 200, 60}, "摇一摇手机，即可截图反馈问题");
    view->tipsLabel->setNumberOfLines(2);
    view->tipsLabel->setTextAlignment(platform::TextAlignment::Center);
    view->tipsLabel->setFont(platform::Font::systemFont(15));
    view->addSubview(view->shakeImg);
    view->addSubview(view->tipsLabel);
    return view;
}

ShakeTipsView::ShakeTipsView() : View({0, 0, 220, 215}) {
    setBackgroundColor(platform::Color::white());
}

} // namespace veltrox
