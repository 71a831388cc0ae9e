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

class ChoiceListController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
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

    int tableView_numberOfRowsInSection(platform::TableView&, int) override { return int(m_list.size()); }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 50;
    }
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    Kind m_kind;
    std::vector<std::string> m_list;
};

} // namespace veltrox
