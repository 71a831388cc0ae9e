/*
 * Picks the advert slot's current picture, loads it into an image view and fits the view to it.
 * create() makes the view hidden and with no height; load() starts the request, and sizeTo() sets
 * the size once the picture has come. Visibility is separate: showBehindList() alone changes it,
 * whether or not a picture is there.
 */
#include "News/NewsSearchAdvert.h"

#include "Common/Util/AppState.h"
#include "News/NewsAdRotation.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<NewsSearchAdvert> NewsSearchAdvert::create(double top, double width) {
    auto advert = std::shared_ptr<NewsSearchAdvert>(new NewsSearchAdvert());
    advert->m_width = width;
    auto& view = advert->m_view;
    view = platform::ImageView::create({0, top, width, 0});
    view->setAccessibilityIdentifier("searchAdImgView");
    view->setHidden(true);
    advert->m_widthConstraint = platform::LayoutConstraint::create("searchAdImgWidth", width);
    advert->m_heightConstraint = platform::LayoutConstraint::create("searchAdImgHeight", 0);
    view->addConstraint(advert->m_widthConstraint);
    view->addConstraint(advert->m_heightConstraint);
    return advert;
}

void NewsSearchAdvert::load() {
    auto app = AppState::shared();
    auto slot = app && app->advertList ? app->advertList->ad0019 : nullptr;
    if (!slot || slot->index == -1) return;
    auto position = NewsAdRotation::currentPosition(*slot);
    // Without a usable position no picture is requested and the advert id stays as it was, but the
    // slot still moves on below.
    if (position && *position < slot->adUrl.size()) {
        size_t i = *position;
        // The ids may be fewer than the pictures; a picture without one gets the empty id.
        m_advertId = i < slot->advId.size() ? slot->advId[i] : "";
        platform::RemoteImageViews::setImage(
            m_view, slot->adUrl[i], nullptr,
            platform::bindWeak(weak_from_this(),
                               [](NewsSearchAdvert& advert,
                                  const platform::Result<std::shared_ptr<platform::Image>>& image) {
                                   if (!image.ok() || !image.value()) return;
                                   auto size = image.value()->size();
                                   // A width of 0 must not reach sizeTo(), which divides by it.
                                   if (size.width > 0) advert.sizeTo(size.width, size.height);
                               }));
    }
    // Moves on at once, without waiting for the picture, and after the position was read, so that
    // this load uses the current creative.
    slot->indexPlus();
}

void NewsSearchAdvert::sizeTo(double pictureWidth, double pictureHeight) {
    // On a screen 375 wide, a 200 × 50 picture keeps its size and starts at x = 87.5, while a 750
    // × 200 one becomes 375 × 100 at x = 0.
    if (pictureWidth < m_width) {
        m_widthConstraint->setConstant(pictureWidth);
        m_heightConstraint->setConstant(pictureHeight);
    } else {
        m_widthConstraint->setConstant(m_width);
        m_heightConstraint->setConstant(m_width * pictureHeight / pictureWidth);
    }
    auto frame = m_view->frame();
    m_view->setFrame({(m_width - m_widthConstraint->constant()) / 2, frame.y(), m_widthConstraint->constant(),
                      m_heightConstraint->constant()});
}

void NewsSearchAdvert::showBehindList(bool filled) {
    m_view->setHidden(!filled);
}

} // namespace veltrox
