// The recommended apps: three categories chosen with a segmented control (or a swipe to the left or
// right), each a list of apps paged to the total the server reports, under an advert row from the
// category's advert slot. A tap on an app hands its link to the system's URL opener; a tap on the
// advert opens its page in the in-app browser ("http…") or a topic of apps ("appList/<id>"). Views
// and taps of adverts and app downloads are counted in the usage statistics.
//
// The screen draws its own top bar (back button and categories) and hides the navigation bar while
// it shows.
//
// Every load carries its own kind and belongs to the first-page load it follows: a category switch
// or a pull-down makes earlier replies stale, and a stale reply changes nothing. A next page is
// appended only while the list still ends at the app it was asked after.
//
// The apps and that rule, and what the advert row shows, are AppPages. The list carries the id
// "recommendedApps", the categories "shopCategories".
#pragma once

#include "Model/AdvertInfo.h"
#include "Model/AppList.h"
#include "Shop/Recommend/AppPages.h"
#include "Shop/Recommend/ShopAdCellDelegate.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class ShopAdCell;

class ShopViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public ShopAdCellDelegate {
public:
    static std::shared_ptr<ShopViewController> create();

    // The advert slot of segment `index` (ad0006 to ad0008 of the app-wide slots), or nullptr.
    static std::shared_ptr<AdvertInfo> slotForSegment(int index);

protected:
    ShopViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    using Load = AppPages::Load;

    void adOnClick() override;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void headerRereshing();
    void footerRereshing();
    // One page of the shown category for `load`.
    void loadDate(const Load& load);
    void doSelect();
    void handleSwipeFrom(platform::GestureRecognizer& recognizer);
    void updateAdvViewStatistics();
    void doBack();
    std::string categoryId() const;
    void startHeaderRefresh();
    void listDidLoad(const Load& load, const AppList& list);
    void listDidFail(const Load& load, const platform::Error& error);
    void endRefreshing(const Load& load);
    void fillAdvert(ShopAdCell& cell);

    std::shared_ptr<platform::SegmentedControl> segment; // index i shows category i + 1
    std::shared_ptr<platform::TableView> myTableView;
    AppPages m_pages;
    AppPages::Advert m_advert; // the advert of the first row, as last filled
};

} // namespace veltrox
