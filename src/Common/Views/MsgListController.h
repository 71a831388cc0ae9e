// The message centre: the push messages stored for the logged-in user, newest first, each with
// its title, text, relative time and unread dot. Opening a message marks it read and shows its
// detail; rows are deleted by swipe or in editing mode. Only the local message table is read and
// changed.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/PushInfo.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <optional>

namespace veltrox {

class MsgListController : public PushedScreen,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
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
    // The list, read from the table when there is none.
    std::vector<PushInfo>& msgList();
    void updateViews();
    void hidEditBtn(bool hide);
    void editMode();

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
    void tableView_commitEditingStyle_forRowAtIndexPath(platform::TableView&,
                                                        platform::TableViewCellEditingStyle,
                                                        platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<platform::TableView> myTableView; // "msgList"
    std::shared_ptr<platform::BarButtonItem> editBtnItem;
    std::optional<std::vector<PushInfo>> m_msgList;
};

} // namespace veltrox
