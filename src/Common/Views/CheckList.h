// The rows of a picker list: entries of one level or kind, at most one of them checked. A tap
// moves the check to the tapped row, draws the list again and hands the row's index to `choose`;
// how a row looks is the screen's `draw` (its cell, the entry, whether it is checked).
//
//     auto list = CheckList::create(CityCell::reuseIdentifier, drawCity, bindWeak(self, &Screen::choose));
//     list->attach(table);
//     list->replace(names, chosenIndex);
#pragma once

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class CheckList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    struct Entry {
        std::string text;
        std::string icon; // a bundle picture's name; empty for none
    };
    using Draw = std::function<void(platform::TableViewCell&, const Entry&, bool checked)>;
    using Choose = std::function<void(size_t)>;
    static constexpr double rowHeight = 50;

    static std::shared_ptr<CheckList> create(std::string reuseIdentifier, Draw draw, Choose choose);
    // The table whose rows follow the list (its data source and delegate are set by its maker).
    void attach(const std::shared_ptr<platform::TableView>& table);

    // `entries` in place of those shown, the one at `checked` checked.
    void replace(std::vector<Entry> entries, std::optional<size_t> checked);
    const std::vector<Entry>& entries() const { return m_entries; }
    std::optional<size_t> checked() const { return m_checked; }

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return rowHeight;
    }
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    CheckList(std::string reuseIdentifier, Draw draw, Choose choose)
        : m_reuseIdentifier(std::move(reuseIdentifier)), m_draw(std::move(draw)),
          m_choose(std::move(choose)) {}

    std::string m_reuseIdentifier;
    Draw m_draw;
    Choose m_choose;
    std::vector<Entry> m_entries;
    std::optional<size_t> m_checked;
    std::weak_ptr<platform::TableView> m_table;
};

} // namespace veltrox
