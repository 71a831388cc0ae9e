// The banner that a refresh of a news page puts under the channel bar: how many items it brought
// ("为您更新了3条资讯", "未发现新的资讯"). It fades in over 0.3 s, stays a second and fades out
// over a second; a new count replaces the banner shown.
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class NewsRefreshCount;

class NewsRefreshBanner : public std::enable_shared_from_this<NewsRefreshBanner> {
public:
    static std::shared_ptr<NewsRefreshBanner> create();
    ~NewsRefreshBanner();

    // Puts a banner for `count` new items on `screen` at `frame`.
    void show(platform::View& screen, platform::Rect frame, long count);

private:
    NewsRefreshBanner() = default;
    void startTimer();
    void fadeOut();

    std::shared_ptr<platform::Timer> m_timer; // takes the banner away
    std::shared_ptr<NewsRefreshCount> m_banner;
};

} // namespace veltrox
