#include "Account/ChoiceListController.h"

#include "Account/ChoiceCell.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/UserService.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace veltrox {

void ChoiceListController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::white());
    myTableView = platform::TableView::create(root->bounds());
    myTableView->setAccessibilityIdentifier("choiceList");
    myTableView->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                     platform::AutoresizingMask::FlexibleHeight);
    root->addSubview(myTableView);
    setView(root);
    setTitle(m_kind.title);
}

void ChoiceListController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    addSaveItem(&ChoiceListController::doSave);
    if (auto list = WiFiUtil::getPlistDataForKey(m_kind.listKey)) {
        if (auto items = list->array())
            for (const auto& item : *items)
                if (auto text = item.string()) m_list.push_back(*text);
    }
    auto self = this->self<ChoiceListController>();
    const std::string reuse = m_kind.reuseIdentifier;
    myTableView->registerCell(reuse, [reuse] { return ChoiceCell::create(reuse); });
    myTableView->setSeparatorInset({});
    myTableView->setLayoutMargins({});
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    myTableView->reloadData();
}

std::shared_ptr<platform::TableViewCell>
ChoiceListController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::static_pointer_cast<ChoiceCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(m_kind.reuseIdentifier, path));
    const std::string& text = m_list[size_t(path.row)];
    cell->showChoice(text, iconForRow(size_t(path.row)), !m_choice.empty() && m_choice == text);
    return cell;
}

void ChoiceListController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                       platform::TableViewCell& cell,
                                                                       platform::IndexPath) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

void ChoiceListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    m_choice = m_list[size_t(path.row)];
    table.reloadData();
}

void ChoiceListController::doSave() {
    // Nothing held and nothing tapped: there is no value to send or to store.
    if (m_choice.empty()) return;
    showBusy();
    const std::string choice = m_choice;
    auto self = this->self<ChoiceListController>();
    UserService::updateUserInfo(
        {{m_kind.requestKey, choice}},
        // The profile takes the choice even when this list has gone; only the drawing is skipped.
        [report = didSave(choice), draw = platform::bindWeak(self,
                                                             [](ChoiceListController& me) {
                                                                 me.hideBusy();
                                                                 if (auto nav = me.navigationController())
                                                                     nav->popViewControllerAnimated(true);
                                                             })](const nlohmann::json&) mutable {
            report();
            draw();
        },
        platform::bindWeak(self, [](ChoiceListController& me, const platform::Error& error) {
            me.hideBusy();
            WiFiUtil::showMessage(error.description);
        }));
}

void ChoiceListController::doBack() {
    UserService::cancelRequst();
    PushedScreen::doBack();
}

} // namespace veltrox
