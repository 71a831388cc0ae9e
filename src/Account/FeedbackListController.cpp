#include "Account/FeedbackListController.h"

#include "Account/FeedbackDetailController.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/MsgListController.h"
#include "Service/UserService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

std::shared_ptr<FeedbackListController> FeedbackListController::create() {
    return std::shared_ptr<FeedbackListController>(new FeedbackListController());
}

void FeedbackListController::viewDidLoad() {
    setTitle("我的反馈");
    auto self = this->self<FeedbackListController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &FeedbackListController::doBack));
    enableSwipeBack();

    m_myTableView = platform::TableView::create(view()->bounds());
    m_myTableView->setAccessibilityIdentifier("feedbackList");
    m_myTableView->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                       platform::AutoresizingMask::FlexibleHeight);
    m_myTableView->registerCell(FeedbackCell::kReuseIdentifier, [] { return FeedbackCell::create(); });
    m_myTableView->setSeparatorInset({});
    m_myTableView->setLayoutMargins({});
    MsgListController::setExtraCellLineHidden(*m_myTableView);
    m_myTableView->setDataSource(self);
    m_myTableView->setDelegate(self);
    view()->addSubview(m_myTableView);
    m_sizingCell = FeedbackCell::create();

    showBusy();
    UserService::getFeedbackList(nlohmann::json::object(),
                                 platform::bindWeak(self, &FeedbackListController::listDidLoad),
                                 platform::bindWeak(self, &FeedbackListController::listDidFail));
}

void FeedbackListController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(DefaultsKey::feedbackMarkInList, "0");
    Defaults::store();
}

void FeedbackListController::listDidLoad(std::vector<FeedbackInfo> list) {
    hideBusy();
    m_feedbackList = std::move(list);
    m_myTableView->reloadData();
}

void FeedbackListController::listDidFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

void FeedbackListController::doBack() {
    UserService::cancelRequst();
    PushedScreen::doBack();
}

int FeedbackListController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_feedbackList.size());
}

std::shared_ptr<platform::TableViewCell>
FeedbackListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<FeedbackCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(FeedbackCell::kReuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    cell->updateUI(m_feedbackList.at(size_t(path.row)));
    return cell;
}

double FeedbackListController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                 platform::IndexPath path) {
    m_sizingCell->updateUI(m_feedbackList.at(size_t(path.row)));
    return m_sizingCell->frame().size.height;
}

void FeedbackListController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                         platform::TableViewCell& cell,
                                                                         platform::IndexPath) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

void FeedbackListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (size_t(path.row) >= m_feedbackList.size()) return;
    auto scene = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(
        "feedbackDetailController");
    auto detail = std::dynamic_pointer_cast<FeedbackDetailController>(scene);
    auto nav = navigationController();
    if (!detail || !nav) return;
    detail->feedbackInfo = m_feedbackList[size_t(path.row)];
    nav->pushViewController(detail, true);
}

} // namespace veltrox
