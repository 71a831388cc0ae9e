// The disconnect notice of the Wi-Fi tab, 300 by 220 points: the phone has left the operator's
// hotspot. Its text is its own; the close button asks the delegate to take it away.
#pragma once

#include "WiFi/DisconnectViewDelegate.h"

#include "platform/ui/View.h"

namespace veltrox {

class DisconnectView : public platform::View {
public:
    static constexpr double width = 300;
    static constexpr double height = 220;
    // The "DisconnectView" layout.
    static std::shared_ptr<DisconnectView> loadFromNib();

    void doClose();

    std::weak_ptr<DisconnectViewDelegate> delegate;

    std::string className() const override { return "DisconnectView"; }

private:
    DisconnectView();
};

} // namespace veltrox
