// One stored push message in full: its title, "时间：" with the relative time of its date, and its
// text, which is sized to fit 0.2 seconds after the view loads. The message centre marks the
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

    std::shared_ptr<platform::Label> msgTitle;   // "msgTitle"
    std::shared_ptr<platform::Label> msgContent; // "msgContent"
    std::shared_ptr<platform::Label> pushDate;   // "pushDate"
};

} // namespace veltrox
