// The discover tab ("发现"): the user's head image and nickname over a short list of entries
// (lottery entries, favourites, the message centre with its unread count, settings with a red dot
// while something new waits there), then the shop's rows (see ShopEntries). The root of the tab's
// navigation stack.
//
// On its first load ever it shows the shake hint for 3 seconds ("first_find" remembers it for the
// installation) and switches shaking to feedback on. Each appearance counts the current user's
// unread messages, shows the shared profile and downloads new push messages; the database stays
// open (one counted use) from the count until the download has ended.
#pragma once

#include "Account/FindRows.h"
#include "Account/PersonalCenterControllerDelegate.h"
#include "Common/Views/Generation.h"
#include "Model/UserInfo.h"

#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>

namespace veltrox {

class FindController : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public PersonalCenterControllerDelegate {
public:
    static constexpr const char* profileSegue = "personalCenter";
    static std::shared_ptr<FindController> create();

protected:
    FindController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void updateHeadImg(std::shared_ptr<platform::Image> image) override;
    // Hides the shake hint.
    void removeFirstView();

    int numberOfSectionsInTableView(platform::TableView&) override { return FindRows::kSections; }
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 50;
    }
    // The first group's header is exactly as tall as the list's top inset of -35 hides, so the first
    // row starts right under the head; the other groups keep the grouped style's gap.
    double tableView_heightForHeaderInSection(platform::TableView& table, int section) override {
        return section == 0 ? 35 : table.sectionHeaderHeight();
    }
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any& sender) override;

    void showShakeTips();
    void countUnread();
    void showProfile();
    void showHead(const std::shared_ptr<platform::Image>& image);
    void downloadMessages();
    void pushScene(const std::string& identifier);

    int32_t msgCount = 0;
    std::shared_ptr<platform::TableView> myTableView; // "findRows"
    std::shared_ptr<platform::LayoutConstraint> headBgViewH;
    std::shared_ptr<platform::Button> headImg; // "headImg"
    std::shared_ptr<platform::LayoutConstraint> headImgW;
    std::shared_ptr<platform::Label> nicknameLabel; // "nicknameLabel"
    std::shared_ptr<platform::Button> editNickBtn;  // "editNickBtn"
    std::shared_ptr<platform::ImageView> editNickImg;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<platform::View> tipsView;
    std::shared_ptr<platform::Image> tmpImage;
    std::shared_ptr<platform::View> m_headBgView;
    // Counts head photos handed over by the profile page: a head load that started before one
    // must not replace it when it completes.
    Generation m_headUploads;
};

} // namespace veltrox
