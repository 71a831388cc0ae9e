// The message centre: the push messages stored for the logged-in user, newest first, each with
// its title, text, relative time and unread dot. Opening a message marks it read and shows its
// detail; rows are deleted by swipe or in editing mode. Only the local message table is read and
// changed.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/PushInfo.h"

#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <optional>

namespace veltrox {

class MessageList;

class MsgListController : public PushedScreen {
public:
    static std::shared_ptr<MsgListController> create();

    // Age in seconds of a "yyyy-MM-dd HH:mm:ss" time (device zone); nothing when it does not parse.
    static std::optional<float> msgSecondsWithDateString(const std::string& date);
    // "刚刚", "N分钟前", "N小时前", or "MM-dd HH:mm" for an earlier day or a future time.
    static std::string timeStrBeforeNowWithDateStr(const std::string& date);
    static void setExtraCellLineHidden(platform::TableView& table);

protected:
    MsgListController() = default;
    void viewDidLoad() override;

private:
    // The list read again from the message table, and the table and edit button shown for it.
    void reload();
    void hidEditBtn(bool hide);
    void editMode();
    void open(const PushInfo& message);
    void remove(const PushInfo& message);

    std::shared_ptr<MessageList> m_list;
    std::shared_ptr<platform::TableView> myTableView; // "msgList"
    std::shared_ptr<platform::BarButtonItem> editBtnItem;
};

} // namespace veltrox
