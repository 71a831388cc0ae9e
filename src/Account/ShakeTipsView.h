// The first-visit hint of the discover tab: a card telling the user that shaking the phone opens
// feedback, with a picture (`shakeImg`) that the tab sets wobbling.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class ShakeTipsView : public platform::View {
public:
    static std::shared_ptr<ShakeTipsView> create();

    std::shared_ptr<platform::ImageView> shakeImg;
    std::shared_ptr<platform::Label> tipsLabel;

    std::string className() const override { return "ShakeTipsView"; }

protected:
    ShakeTipsView();
};

} // namespace veltrox
