// The Wi-Fi tab's first-run overlay: the picture "first_start_3" over the whole window, dimmed
// around a lit circle that it puts on the Wi-Fi button, until a tap takes it away. It is shown once
// per install ("first_start2"), and goes with the tab.
//
//     m_overlay = WiFiFirstRunOverlay::show(*m_page->wifiButton());
//     ...
//     if (m_overlay) m_overlay->place(*m_page->wifiButton());   // as the page lays out
#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class WiFiFirstRunOverlay : public std::enable_shared_from_this<WiFiFirstRunOverlay> {
public:
    // Puts the overlay on the app's window and records it as shown; nullptr (and nothing recorded)
    // without a window.
    static std::shared_ptr<WiFiFirstRunOverlay> show(const platform::View& button);
    ~WiFiFirstRunOverlay();

    // Puts the picture's lit circle on `button`, once the button is in a window.
    void place(const platform::View& button);

private:
    WiFiFirstRunOverlay() = default;
    // A tap anywhere: the overlay goes.
    void viewOnSingleTap();

    std::shared_ptr<platform::View> m_view;
};

} // namespace veltrox
