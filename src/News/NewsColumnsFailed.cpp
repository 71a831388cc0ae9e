/*
 * Builds a plain white view with one tip text and a bordered button under it, and returns both
 * without attaching or wiring them: the caller adds the view and gives the button its action.
 */
#include "News/NewsColumnsFailed.h"

#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace veltrox {

NewsColumnsFailed NewsColumnsFailed::create(platform::Rect pages) {
    NewsColumnsFailed failed;
    auto box = platform::View::create(pages);
    box->setBackgroundColor(platform::Color::white());
    box->setAccessibilityIdentifier("columnsFailed");
    auto tips = NoDataView::loadFromNib();
    auto frame = tips->frame();
    // Centred at the size the nib gives it, 40 from the top. The button starts where it ends: tips
    // 100 high put it at 140.
    tips->setFrame({(pages.width() - frame.width()) / 2, 40, frame.width(), frame.height()});
    if (auto label = tips->tipsLbl.lock()) label->setText("频道加载失败");
    box->addSubview(tips);
    auto retry = platform::Button::create(platform::ButtonType::Custom,
                                          {(pages.width() - 120) / 2, 40 + frame.height(), 120, 36});
    retry->setTitle("重新加载");
    retry->setTitleFont(platform::Font::systemFont(15));
    retry->setTitleColor(ScreenKit::green());
    retry->setBorderColor(ScreenKit::green());
    retry->setBorderWidth(1);
    retry->setCornerRadius(4);
    box->addSubview(retry);
    failed.view = box;
    failed.retry = retry;
    return failed;
}

} // namespace veltrox
