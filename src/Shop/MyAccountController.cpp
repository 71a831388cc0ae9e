/*
 * Shows the account hub: a table whose rows, icons and targets come from MyAccountMenu, with two
 * counts fetched from the server. Loading the view sets up the table and then sends the request.
 * The reply and the building of the count rows may come in either order, so each count is kept as
 * a string for rows built later and also written to the label of a row already built.
 */
#include "Shop/MyAccountController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Service/EBusinessServer.h"
#include "Shop/MyAccountCell.h"
#include "Shop/MyAccountMenu.h"
#include "Shop/ShopScenes.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

std::shared_ptr<MyAccountController> MyAccountController::create() {
    return std::shared_ptr<MyAccountController>(new MyAccountController());
}

void MyAccountController::viewDidLoad() {
    setTitle("我的账户");
    auto self = this->self<MyAccountController>();
    enableSwipeBack();
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("myAccountList");
    myTableView->registerCell(MyAccountCell::reuseIdentifier, [] { return MyAccountCell::loadFromNib(); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MyAccountController::doBack));
    reloadData();
}

// Runs on every appearance, not just the first, so the standard bars are also applied again on the
// way back from a pushed scene.
void MyAccountController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    ScreenKit::standardBars(navigationController().get());
}

// Asks for the counts again and leaves the table's rows as they are. The busy overlay shown here
// is taken down by both countsDidLoad and countsDidFail, so any new way out of the request must
// hide it too.
void MyAccountController::reloadData() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<MyAccountController>();
    EBusinessServer::getMyAccountSuccess(platform::bindWeak(self, &MyAccountController::countsDidLoad),
                                         platform::bindWeak(self, &MyAccountController::countsDidFail));
}

void MyAccountController::countsDidLoad(const nlohmann::json& counts) {
    // A count the reply lacks shows as empty text.
    m_ticketCount = ModelFill::textOf(ModelFill::valueOf(counts, "ticket_count"));
    m_luckDrawCount = ModelFill::textOf(ModelFill::valueOf(counts, "luck_draw_count"));
    // The labels are null until their rows have been built. The strings are stored first, so a row
    // built after the reply still picks up its count.
    if (myTicketLbl) myTicketLbl->setText(m_ticketCount);
    if (myLuckdrawLbl) myLuckdrawLbl->setText(m_luckDrawCount);
    hideBusy();
}

// The kept counts and their labels stay as they were; only the message tells of the failure.
void MyAccountController::countsDidFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

int MyAccountController::numberOfSectionsInTableView(platform::TableView&) {
    return MyAccountMenu::sectionCount();
}

int MyAccountController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    return MyAccountMenu::rowCount(section);
}

double MyAccountController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MyAccountCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
MyAccountController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    // The count rows are made new each time, so the labels kept for the reply belong to them alone.
    bool counted = MyAccountMenu::isCounted(path);
    auto cell =
        counted
            ? MyAccountCell::loadFromNib()
            : std::dynamic_pointer_cast<MyAccountCell>(
                  table.dequeueReusableCellWithIdentifier_forIndexPath(MyAccountCell::reuseIdentifier, path));
    // The pointer is used without a check, so the path must lie within the section and row counts
    // that MyAccountMenu gave the table.
    const MyAccountMenu::Row& row = *MyAccountMenu::row(path);
    cell->title->setText(row.title);
    cell->imgView->setImageNamed(row.icon);
    // Set in both directions, since new cells start with the count hidden and the counted rows
    // have to uncover it.
    cell->count->setHidden(!counted);
    cell->bottemLineLead->setConstant(MyAccountMenu::lineLeading(path));
    // Rows 1 and 2 of section 0 hold the ticket and lottery counts. These positions must agree
    // with MyAccountMenu::isCounted: a row moved in the menu alone would take its label from a
    // reusable cell, or show no count at all.
    if (path.section == 0 && path.row == 1) {
        cell->count->setText(m_ticketCount);
        myTicketLbl = cell->count;
    }
    if (path.section == 0 && path.row == 2) {
        cell->count->setText(m_luckDrawCount);
        myLuckdrawLbl = cell->count;
    }
    cell->bottomLineHeight->setConstant(ScreenKit::hairline());
    cell->setNeedsLayout();
    return cell;
}

void MyAccountController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // A row with an empty scene id leads nowhere: the tap just clears its selection.
    std::string sceneId = MyAccountMenu::sceneForRow(path);
    auto navigation = navigationController();
    if (navigation && !sceneId.empty()) ShopScenes::push(*navigation, sceneId);
}

// Leaves a gap of 10 points below each section, filled by the empty view returned from
// tableView_viewForFooterInSection.
double MyAccountController::tableView_heightForFooterInSection(platform::TableView&, int) {
    return 10;
}

std::shared_ptr<platform::View> MyAccountController::tableView_viewForFooterInSection(platform::TableView&,
                                                                                      int) {
    return platform::View::create();
}

} // namespace veltrox
