// The news tab's first-run guide: the picture "first_start_1" over the whole window; a tap shows
// "first_start_2" and the next takes the guide away. It is shown once per install
// ("newsFirstRunShown") and goes with the tab that showed it.
#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class NewsFirstRunGuide : public std::enable_shared_from_this<NewsFirstRunGuide> {
public:
    // Puts the guide on `window` and records it as shown; nullptr when it was shown before or
    // there is no window.
    static std::shared_ptr<NewsFirstRunGuide> show(const std::shared_ptr<platform::Window>& window);
    ~NewsFirstRunGuide();

private:
    NewsFirstRunGuide() = default;
    void viewOnSingleTap();
    void remove();

    std::shared_ptr<platform::ImageView> m_view;
    bool m_secondShown = false;
};

} // namespace veltrox
