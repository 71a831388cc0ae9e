// The shop account hub ("我的账户"): my orders, my vouchers with their count, my lottery entries with
// their count, and the delivery addresses; a row opens its screen. The two counts are asked for
// once, when the hub loads, and kept: every row made shows them, "0" until the reply. The rows are
// MyAccountMenu; the list carries the id "myAccountList".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox {

class MyAccountController : public PushedScreen,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static std::shared_ptr<MyAccountController> create();

protected:
    MyAccountController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForFooterInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView&,
                                                                     int section) override;

    void reloadData();
    void countsDidLoad(const nlohmann::json& counts);
    void countsDidFail(const platform::Error& error);

    std::shared_ptr<platform::TableView> myTableView;
    // The count labels of the rows last made.
    std::shared_ptr<platform::Label> myTicketLbl;
    std::shared_ptr<platform::Label> myLuckdrawLbl;
    std::string m_ticketCount = "0";
    std::string m_luckDrawCount = "0";
};

} // namespace veltrox
