#include "News/ReView.h"

#include "News/RecommendTile.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace veltrox {

ReView::ReView() : platform::View(platform::Screen::main().bounds()) {}

std::shared_ptr<ReView> ReView::loadFromNib() {
    auto view = std::shared_ptr<ReView>(new ReView());
    double width = view->bounds().width();
    auto tile = RecommendTile::add(*view, {20, 120, width - 40, (width - 40) * 0.75 + 30}, "reBtn");
    view->reImg = tile.image;
    view->reTitle = tile.title;
    tile.button->addTarget(view, platform::ControlEvent::TouchUpInside, &ReView::reBtnOnClick);
    return view;
}

void ReView::reBtnOnClick() {
    if (auto target = delegate.lock()) target->doRecommend();
}

} // namespace veltrox
