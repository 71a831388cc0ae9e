// The user's earlier feedback with the operator's replies: fetched once per visit, one row per item
// (text, up to three photos, date, reply mark), each row as high as its cell makes itself. A row
// opens the item's detail. Every appearance clears the "new reply" flag "f_l_flg", whether or not
// the list could be fetched.
#pragma once

#include "Account/FeedbackCell.h"
#include "Common/Views/PushedScreen.h"
#include "Model/FeedbackInfo.h"
#include "platform/foundation/Error.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <vector>

namespace veltrox {

class FeedbackListController : public PushedScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    static std::shared_ptr<FeedbackListController> create();

protected:
    FeedbackListController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void doBack() override;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void listDidLoad(std::vector<FeedbackInfo> list);
    void listDidFail(const platform::Error& error);

    std::shared_ptr<platform::TableView> m_myTableView;
    std::vector<FeedbackInfo> m_feedbackList;
    std::shared_ptr<FeedbackCell> m_sizingCell; // filled to measure a row, never shown
};

} // namespace veltrox
