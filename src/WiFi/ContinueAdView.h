// The extension pop-up of the Wi-Fi tab, 300 by 290 points: an advert picture (or the default
// picture) over a tip, the offer to go on for the granted minutes, and a close button. It only
// lays itself out; the tab fills the texts and the picture and decides where it goes.
#pragma once

#include "WiFi/ContinueAdViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class ContinueAdView : public platform::View {
public:
    static constexpr double width = 300;
    static constexpr double height = 290;
    // The "ContinueAdView" layout.
    static std::shared_ptr<ContinueAdView> loadFromNib();

    // The close button: asks the delegate to take the pop-up away.
    void doClose();
    // The continue button: asks the delegate for the extension.
    void doContinue();

    std::weak_ptr<ContinueAdViewDelegate> delegate;

    std::shared_ptr<platform::Label> tipsTitle;
    std::shared_ptr<platform::Label> tipsLabel;
    std::shared_ptr<platform::Button> continueBtn;
    std::shared_ptr<platform::ImageView> adImg;
    std::shared_ptr<platform::ImageView> defaultAD;
    std::shared_ptr<platform::View> tipsBG;
    std::shared_ptr<platform::ImageView> clockView;
    std::shared_ptr<platform::ImageView> imgBg;

    std::string className() const override { return "ContinueAdView"; }

private:
    ContinueAdView();
};

} // namespace veltrox
