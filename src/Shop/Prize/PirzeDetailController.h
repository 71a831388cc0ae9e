// A prize's detail: the activity's title, the prize grade, the prize's name and the rule text, the
// rule block growing with the text inside a scroll view. Opened by the prize list with `prizeId`
// and `type`; it loads once, under the progress overlay. The back button cancels every pending
// content request before it pops the screen, so a cancelled load shows nothing. The scroll view,
// the rule block, the rule text and the line under it carry the ids "prizeScroll",
// "prizeRuleBlock", "prizeRule" and "prizeRuleLine".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/LotteryInfo.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace veltrox {

class PirzeDetailController : public PushedScreen {
public:
    static std::shared_ptr<PirzeDetailController> create();

    // Inputs, set before the push.
    std::string prizeId;
    std::string type;

protected:
    PirzeDetailController() = default;
    void viewDidLoad() override;

private:
    void doBack() override;
    void buildPage();
    void infoDidLoad(const LotteryInfo& info);
    void infoDidFail(const platform::Error& error);
    void layOutRule(const std::string& text);
    void layOutTexts();

    std::shared_ptr<platform::Label> prizeTitle;
    std::shared_ptr<platform::Label> prizeClass;
    std::shared_ptr<platform::Label> prizeName;
    std::shared_ptr<platform::Label> rule;
    std::shared_ptr<platform::View> ruleView;   // the rule text and the line under it
    std::shared_ptr<platform::View> bottomLine; // 26 points under the rule text
    std::shared_ptr<platform::ScrollView> myScrollView;
};

} // namespace veltrox
