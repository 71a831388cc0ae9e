// One stored push message in full: its title, "时间：" with the relative time of its date, and its
// text, which is sized to fit 0.2 seconds after the view loads, on a page that scrolls when the
// message is longer than the screen. The message centre marks the
// message read before it opens this screen; the screen itself changes nothing.
#pragma once

#include "Common/Views/PushInfoRecipient.h"
#include "Common/Views/PushedScreen.h"
#include "Model/PushInfo.h"
#include "platform/ui/Forward.h"

namespace veltrox {

class MsgDetailController : public PushedScreen, public PushInfoRecipient {
public:
    static std::shared_ptr<MsgDetailController> create();

    // Inputs
    PushInfo pushInfo;

    // The message centre's relative time text: "刚刚", "%.f分钟前" or "%.f小时前" on the current day,
    // "MM-dd HH:mm" for earlier days and for times in the future.
    static std::string timeStrBeforeNowWithDateStr(const std::string& date);

protected:
    MsgDetailController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    // The message list hands the message it opens here (PushInfoRecipient).
    void setPushInfo(const PushInfo& info) override { pushInfo = info; }
    void updateUI();
    // Sizes the title to its lines and moves the time and the text below it.
    void placeBelowTitle();
    // The page scrolls to the text's end and a margin below it.
    void fitPage();

    static constexpr double kTitleHeight = 30; // one line of the title, the least it takes
    static constexpr double kBottomMargin = 20;

    std::shared_ptr<platform::Label> msgTitle;     // "msgTitle"
    std::shared_ptr<platform::Label> msgContent;   // "msgContent"
    std::shared_ptr<platform::Label> pushDate;     // "pushDate"
    std::shared_ptr<platform::ScrollView> msgPage; // holds the three, scrolls the long text
};

} // namespace veltrox
