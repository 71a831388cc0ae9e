/*
 * Lays a picture over the whole window at most once, swaps it at the first tap and takes it down
 * at the second, with the view pointer itself telling whether the guide is still up.
 */
#include "News/NewsFirstRunGuide.h"

#include "Common/Util/DefaultsKeys.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace veltrox {

std::shared_ptr<NewsFirstRunGuide> NewsFirstRunGuide::show(const std::shared_ptr<platform::Window>& window) {
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.objectForKey(DefaultsKey::newsFirstRunShown) || !window) return nullptr;
    auto guide = std::shared_ptr<NewsFirstRunGuide>(new NewsFirstRunGuide());
    auto view = platform::ImageView::create(platform::Screen::main().bounds());
    view->setImageNamed("first_start_1");
    view->setUserInteractionEnabled(true);
    view->setAccessibilityIdentifier("newsGuide");
    view->addGestureRecognizer(
        platform::TapGestureRecognizer::create(guide, &NewsFirstRunGuide::viewOnSingleTap));
    window->addSubview(view);
    guide->m_view = view;
    // Recorded once the picture is up, not when it is dismissed, so quitting halfway still counts
    // as shown. A call without a window returns before this and leaves a later call free to show
    // it.
    defaults.setString(DefaultsKey::newsFirstRunShown, "1");
    return guide;
}

NewsFirstRunGuide::~NewsFirstRunGuide() {
    remove();
}

void NewsFirstRunGuide::viewOnSingleTap() {
    if (!m_view) return;
    if (!m_secondShown) {
        m_view->setImageNamed("first_start_2");
        m_secondShown = true;
        return;
    }
    remove();
}

void NewsFirstRunGuide::remove() {
    if (m_view) m_view->removeFromSuperview();
    // With the pointer gone, a late tap does nothing and the destructor's own call finds nothing
    // to take down.
    m_view.reset();
}

} // namespace veltrox
