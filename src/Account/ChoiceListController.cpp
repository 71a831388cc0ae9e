/*
 * Runs a single-choice picker: the texts of a bundle list become rows, and the row matching the
 * held choice gets the mark. CheckList serves the table as data source and delegate and reports a
 * tap to choose, which records the row's text in m_choice. doSave sends that text under the
 * picker's request key. On success the function from didSave runs and the screen pops; on failure
 * the error's description shows and the picker stays.
 */
#include "Account/ChoiceListController.h"

#include "Account/ChoiceCell.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/CheckList.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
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
    std::vector<CheckList::Entry> entries;
    std::optional<size_t> checked;
    if (auto list = WiFiUtil::getPlistDataForKey(m_kind.listKey)) {
        if (auto items = list->array())
            for (const auto& item : *items)
                if (auto text = item.string()) {
                    // entries.size() is the row this text is about to take, so the mark and the
                    // icon count only the items that are texts. If texts repeat, the first match
                    // is marked; an empty choice marks nothing.
                    if (!checked && !m_choice.empty() && m_choice == *text) checked = entries.size();
                    entries.push_back({*text, iconForRow(entries.size())});
                }
    }
    auto self = this->self<ChoiceListController>();
    m_list = CheckList::create(
        m_kind.reuseIdentifier,
        [](platform::TableViewCell& row, const CheckList::Entry& entry, bool checked) {
            if (auto cell = dynamic_cast<ChoiceCell*>(&row))
                cell->showChoice(entry.text, entry.icon, checked);
        },
        platform::bindWeak(self, &ChoiceListController::choose));
    const std::string reuse = m_kind.reuseIdentifier;
    // The cell type is registered before the entries are handed over, since the table makes its
    // rows through it.
    myTableView->registerCell(reuse, [reuse] { return ChoiceCell::create(reuse); });
    myTableView->setSeparatorInset({});
    myTableView->setLayoutMargins({});
    myTableView->setDataSource(m_list);
    myTableView->setDelegate(m_list);
    m_list->attach(myTableView);
    m_list->replace(std::move(entries), checked);
}

void ChoiceListController::choose(size_t index) {
    if (index < m_list->entries().size()) m_choice = m_list->entries()[index].text;
}

void ChoiceListController::doSave() {
    // Nothing held and nothing tapped: there is no value to send or to store.
    if (m_choice.empty()) return;
    showBusy();
    // A copy taken now: a tap while the request runs may change m_choice, yet the profile still
    // receives the text that was sent.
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
    // The request is cancelled first, then the base class leaves the screen.
    UserService::cancelRequst();
    PushedScreen::doBack();
}

} // namespace veltrox
