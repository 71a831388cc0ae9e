// The start-Wi-Fi overlay that the browser slides over the page instead of loading the service's
// home page: a back button and the start button of the free Wi-Fi. Its buttons only tell the
// delegate (held weakly); the browser places, animates and removes it.
#pragma once

#include "WiFi/WebWiFiViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <any>
#include <memory>

namespace veltrox {

class WebWiFiView : public platform::View {
public:
    // The "WebWiFiView" layout, the size of the screen.
    static std::shared_ptr<WebWiFiView> loadFromNib();

    std::weak_ptr<WebWiFiViewDelegate> delegate;
    std::weak_ptr<platform::Button> wifiBtn;

    void doBack(const std::any& sender = {});
    void doStartWiFi(const std::any& sender = {});

    std::string className() const override { return "WebWiFiView"; }

private:
    WebWiFiView();
};

} // namespace veltrox
