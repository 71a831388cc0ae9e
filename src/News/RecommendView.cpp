/*
 * Builds a page of two stacked tiles and passes each tap to a weakly held delegate, doing nothing
 * once that delegate is gone.
 */
#include "News/RecommendView.h"

#include "News/RecommendTile.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace veltrox {

RecommendView::RecommendView() : platform::View(platform::Screen::main().bounds()) {}

std::shared_ptr<RecommendView> RecommendView::loadFromNib() {
    auto view = std::shared_ptr<RecommendView>(new RecommendView());
    view->m_first = RecommendTile::add(*view, "recommendBtn1");
    view->m_second = RecommendTile::add(*view, "recommendBtn2");
    view->img1 = view->m_first.image;
    view->title1 = view->m_first.title;
    view->img2 = view->m_second.image;
    view->title2 = view->m_second.title;
    // Targets are added here and not in the constructor because they take the shared pointer to
    // the finished view.
    view->m_first.button->addTarget(view, platform::ControlEvent::TouchUpInside, &RecommendView::doBtn1);
    view->m_second.button->addTarget(view, platform::ControlEvent::TouchUpInside, &RecommendView::doBtn2);
    return view;
}

void RecommendView::layoutSubviews() {
    View::layoutSubviews();
    double width = bounds().width() - 40;
    // On a 320-point page each picture is 280 by 140. With a 30-point title the first tile ends at
    // 250 and the second starts at 270.
    double bottom = m_first.place({20, 80}, width, width * 0.5);
    m_second.place({20, bottom + 20}, width, width * 0.5);
}

void RecommendView::doBtn1() {
    if (auto target = delegate.lock()) target->btn1OnClick();
}

void RecommendView::doBtn2() {
    if (auto target = delegate.lock()) target->btn2OnClick();
}

} // namespace veltrox
