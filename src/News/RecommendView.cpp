#include "News/RecommendView.h"

#include "News/RecommendTile.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace veltrox {

RecommendView::RecommendView() : platform::View(platform::Screen::main().bounds()) {}

std::shared_ptr<RecommendView> RecommendView::loadFromNib() {
    auto view = std::shared_ptr<RecommendView>(new RecommendView());
    double width = view->bounds().width();
    double height = (width - 40) * 0.5 + 30;
    auto first = RecommendTile::add(*view, {20, 80, width - 40, height}, "recommendBtn1");
    auto second = RecommendTile::add(*view, {20, 80 + height + 20, width - 40, height}, "recommendBtn2");
    view->img1 = first.image;
    view->title1 = first.title;
    view->img2 = second.image;
    view->title2 = second.title;
    first.button->addTarget(view, platform::ControlEvent::TouchUpInside, &RecommendView::doBtn1);
    second.button->addTarget(view, platform::ControlEvent::TouchUpInside, &RecommendView::doBtn2);
    return view;
}

void RecommendView::doBtn1() {
    if (auto target = delegate.lock()) target->btn1OnClick();
}

void RecommendView::doBtn2() {
    if (auto target = delegate.lock()) target->btn2OnClick();
}

} // namespace veltrox
