// The reconnect notice of the Wi-Fi tab, 300 by 155 points: a line of text (`tips`) and two close
// buttons (the corner cross and "知道了"), both asking the delegate to take it away.
#pragma once

#include "WiFi/RemindViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class RemindView : public platform::View {
public:
    static constexpr double width = 300;
    static constexpr double height = 155;
    // The "RemindView" layout.
    static std::shared_ptr<RemindView> loadFromNib();

    void doClose();

    std::weak_ptr<RemindViewDelegate> delegate;
    std::shared_ptr<platform::Label> tips;
    std::shared_ptr<platform::Button> close1;
    std::shared_ptr<platform::Button> close2;

    std::string className() const override { return "RemindView"; }

private:
    RemindView();
};

} // namespace veltrox
