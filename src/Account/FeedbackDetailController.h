// One feedback item: the operator's reply first (on white) when there is one, then the user's own
// text and photos (on light grey). A tap on a loaded photo opens it full-screen.
#pragma once

#include "Account/FDetailCell.h"
#include "Common/Views/PushedScreen.h"
#include "Model/FeedbackInfo.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace veltrox {

class FeedbackDetailController : public PushedScreen,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    static std::shared_ptr<FeedbackDetailController> create();

    // Inputs
    FeedbackInfo feedbackInfo; // set by the list before the push

protected:
    FeedbackDetailController() = default;
    void viewDidLoad() override;

private:
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<platform::TableView> m_myTableView;
    std::shared_ptr<FDetailCell> m_sizingCell; // filled to measure a row, never shown
};

} // namespace veltrox
