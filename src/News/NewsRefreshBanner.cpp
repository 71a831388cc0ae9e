/*
 * Takes a banner through a chain of callbacks: show() adds the view and fades it in, the end of
 * that animation calls startTimer(), the timer calls fadeOut(), and the end of the second
 * animation takes the view off the screen. The links use weak_from_this() and shared_from_this(),
 * so the object has to live in a shared_ptr, as create() makes it.
 */
#include "News/NewsRefreshBanner.h"

#include "News/NewsRefreshCount.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"

#include <vector>

namespace veltrox {

std::shared_ptr<NewsRefreshBanner> NewsRefreshBanner::create() {
    return std::shared_ptr<NewsRefreshBanner>(new NewsRefreshBanner());
}

NewsRefreshBanner::~NewsRefreshBanner() {
    if (m_timer) m_timer->invalidate();
}

void NewsRefreshBanner::show(platform::View& screen, platform::Rect frame, long count) {
    auto banner = NewsRefreshCount::create(frame);
    if (auto label = banner->refreshCountLbl.lock())
        label->setText(count != 0 ? platform::Text::format("为您更新了%ld条资讯", count) : "未发现新的资讯");
    if (m_timer) m_timer->invalidate();
    // Walks a copy of the subviews, since removing one changes the screen's own list. It must run
    // before addSubview(), or the new banner would go too.
    for (auto& subview : std::vector(screen.subviews()))
        if (std::dynamic_pointer_cast<NewsRefreshCount>(subview)) subview->removeFromSuperview();
    m_banner = banner;
    banner->setAlpha(0);
    screen.addSubview(banner);
    platform::View::animate(
        {0.3}, [banner] { banner->setAlpha(1); },
        platform::bindWeak(weak_from_this(), &NewsRefreshBanner::startTimer), weak_from_this());
}

void NewsRefreshBanner::startTimer() {
    if (m_timer) m_timer->invalidate();
    m_timer = platform::Timer::scheduled(1.0, platform::Repeats::No, shared_from_this(),
                                         &NewsRefreshBanner::fadeOut, platform::RunLoopMode::Common);
}

void NewsRefreshBanner::fadeOut() {
    auto banner = m_banner;
    if (!banner) return;
    platform::View::animate(
        {1.0}, [banner] { banner->setAlpha(0); },
        platform::bindWeak(weak_from_this(),
                           [banner](NewsRefreshBanner& self) {
                               banner->removeFromSuperview();
                               // A show() during the fade has put a newer banner here, which must
                               // stay.
                               if (self.m_banner == banner) self.m_banner.reset();
                               if (self.m_timer) self.m_timer->invalidate();
                           }),
        weak_from_this());
}

} // namespace veltrox
