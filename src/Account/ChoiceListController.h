// The profile's list pickers (profession, life stage): one row per text of a bundle list, a check
// mark on the current choice, taps move the mark, and "保存" sends the choice as the picker's one
// profile key. A save while nothing is chosen sends nothing and stores nothing.
#pragma once

#include "Common/Views/PushedScreen.h"

#include "platform/ui/TableView.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrox {

class CheckList;

class ChoiceListController : public PushedScreen {
protected:
    struct Kind {
        std::string listKey;    // key of the bundle list "configure"
        std::string requestKey; // profile key sent
        std::string reuseIdentifier;
        std::string title;
    };
    explicit ChoiceListController(Kind kind) : m_kind(std::move(kind)) {}
    void loadView() override;
    void viewDidLoad() override;

    // The icon of row `row` (none by default).
    virtual std::string iconForRow(size_t) const { return {}; }
    // What reports an accepted `choice` to the profile; it runs even when the picker has gone.
    virtual std::function<void()> didSave(const std::string& choice) const = 0;

    // The current choice: set by the opener, changed by taps.
    std::string m_choice;
    // The list's table ("choiceList").
    std::shared_ptr<platform::TableView> myTableView;

private:
    void doSave();
    void doBack() override;
    // A tap on row `index` makes its text the choice.
    void choose(size_t index);

    Kind m_kind;
    std::shared_ptr<CheckList> m_list;
};

} // namespace veltrox
