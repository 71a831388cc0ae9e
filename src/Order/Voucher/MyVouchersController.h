// The user's vouchers: two segments, "未消费" (index 0) and "已消费" (index 1), side by side in a
// paging scroll view, each a paged list of its own with pull-down and load-more. A segment loads
// when it is first shown and again on later showings until one load has succeeded. Each reply
// belongs to the segment that asked, whatever segment shows when it arrives (SegmentedPages). A
// tap opens the goods page of the voucher's goods. Segment i's list is "vouchersTable<i>", its
// empty view "vouchersEmpty<i>"; the pages are "vouchersPages".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Common/Views/SegmentedPages.h"
#include "Model/Ticket.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class MyVouchersController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
public:
    static std::shared_ptr<MyVouchersController> create();

    // "yyyy-MM-dd" in the device's time zone of an end time in epoch milliseconds.
    static std::string getDateWithStartTime(int64_t milliseconds);

protected:
    MyVouchersController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // One server call: segment `index`'s vouchers ("ticket_status" "0" unused, "1" used) after
    // `startId` ("" for the first page).
    static void loadDataWithIndex(int64_t index, const std::string& startId,
                                  SegmentedPages<Ticket>::Loaded loaded,
                                  SegmentedPages<Ticket>::Failed failed);

    void tapSegment();
    // The pages came to rest on segment `index` after a swipe.
    void pagesDidSettle(int64_t index);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;

    std::shared_ptr<platform::SegmentedControl> segCtrl;
    // The segments' pages: their tables, rows and loads; current() is the selected segment.
    std::shared_ptr<SegmentedPages<Ticket>> m_pages;
};

} // namespace veltrox
