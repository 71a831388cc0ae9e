// What the start-Wi-Fi overlay asks of the browser that shows it.
#pragma once

namespace veltrox {

class WebWiFiViewDelegate {
public:
    virtual ~WebWiFiViewDelegate() = default;
    // The overlay's back button.
    virtual void webWifiDoBack() = 0;
    // The overlay's start button: play the advert and log the phone on to the hotspot.
    virtual void webWifiDoStart() = 0;
};

} // namespace veltrox
