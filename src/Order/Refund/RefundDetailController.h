// The refund progress "退款详情": the refund's state history as a timeline, newest first, under a
// "退款进度" header (the list "refundTimeline"). It shows the history it is given, or loads the
// record of `order_sn` when it is given none.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox {

class RefundDetailController : public PushedScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    static std::shared_ptr<RefundDetailController> create();

    // Inputs: the history, or the order whose history is loaded.
    std::string order_sn;
    nlohmann::json refund_state = nlohmann::json::array();

protected:
    RefundDetailController() = default;
    void viewDidLoad() override;

private:
    void loadState();

    int tableView_numberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) override;

    std::shared_ptr<platform::TableView> myTableView;
};

} // namespace veltrox
