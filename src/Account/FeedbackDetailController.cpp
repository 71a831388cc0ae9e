#include "Account/FeedbackDetailController.h"

#include "Common/Views/BackBarItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

namespace {
const platform::Color kUserRowColor = platform::Color::rgb(249, 249, 249);
} // namespace

std::shared_ptr<FeedbackDetailController> FeedbackDetailController::create() {
    return std::shared_ptr<FeedbackDetailController>(new FeedbackDetailController());
}

void FeedbackDetailController::viewDidLoad() {
    setTitle("反馈详情");
    auto self = this->self<FeedbackDetailController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &FeedbackDetailController::doBack));
    enableSwipeBack();

    m_myTableView = platform::TableView::create(view()->bounds());
    m_myTableView->setAccessibilityIdentifier("feedbackDetail");
    m_myTableView->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                       platform::AutoresizingMask::FlexibleHeight);
    m_myTableView->registerCell(FDetailCell::kReuseIdentifier, [] { return FDetailCell::create(); });
    m_myTableView->setDataSource(self);
    m_myTableView->setDelegate(self);
    view()->addSubview(m_myTableView);
    m_sizingCell = FDetailCell::create();
}

int FeedbackDetailController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return feedbackInfo.reply.empty() ? 1 : 2;
}

std::shared_ptr<platform::TableViewCell>
FeedbackDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<FDetailCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(FDetailCell::kReuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    cell->updateUI(feedbackInfo, path.row);
    const bool replyRow = path.row == 0 && !feedbackInfo.reply.empty();
    cell->setBackgroundColor(replyRow ? platform::Color::white() : kUserRowColor);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setUserInteractionEnabled(true);
    return cell;
}

double FeedbackDetailController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath path) {
    m_sizingCell->updateUI(feedbackInfo, path.row);
    return m_sizingCell->frame().size.height;
}

void FeedbackDetailController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}

} // namespace veltrox
