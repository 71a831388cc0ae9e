/*
 * Builds a page holding a single tile and passes its tap to a weakly held delegate, doing nothing
 * once that delegate is gone.
 */
#include "News/ReView.h"

#include "News/RecommendTile.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace veltrox {

ReView::ReView() : platform::View(platform::Screen::main().bounds()) {}

std::shared_ptr<ReView> ReView::loadFromNib() {
    auto view = std::shared_ptr<ReView>(new ReView());
    view->m_tile = RecommendTile::add(*view, "reBtn");
    view->reImg = view->m_tile.image;
    view->reTitle = view->m_tile.title;
    view->m_tile.button->addTarget(view, platform::ControlEvent::TouchUpInside, &ReView::reBtnOnClick);
    return view;
}

void ReView::layoutSubviews() {
    View::layoutSubviews();
    // Leaves 20 points on each side: a 320-point page gets a picture 280 wide and 210 high.
    double width = bounds().width() - 40;
    m_tile.place({20, 120}, width, width * 0.75);
}

void ReView::reBtnOnClick() {
    if (auto target = delegate.lock()) target->doRecommend();
}

} // namespace veltrox
