// A topic of recommended apps: a header picture and a summary over the topic's apps, loaded once
// (a single page: no paging) from the apps interface with the topic id as the list id. A tap on an
// app hands its link to the system's URL opener and counts the download under the topic id. A
// failed load is silent: the page stays empty. The list carries the id "topicApps".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/AppList.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class ShopTopicController : public PushedScreen,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static std::shared_ptr<ShopTopicController> create();

    // Inputs, set before the push. The page shows the header picture and summary of its own reply,
    // not the opener's `imgUrl` and `summary`.
    std::string topicID;
    std::string imgUrl;
    std::string summary;

protected:
    ShopTopicController() = default;
    void viewDidLoad() override;

private:
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void loadData();
    void topicDidLoad(const AppList& list);

    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::ImageView> headImgView;
    std::shared_ptr<platform::Label> summaryLabel;
    AppList appInfoList;
    std::vector<AppInfo> appList;
};

} // namespace veltrox
