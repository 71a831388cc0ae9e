// The favourites list's rows: the user's favourite pages and galleries as the server holds them,
// the server's last entry first, each drawn as its title. A row is tied to its entry, not to its
// row number, so a deletion whose reply arrives after other deletions still removes the right
// one. A tap hands the row's entry to `open`, a confirmed swipe (or the delete control of the
// editing mode) to `remove`; what the entry opens follows its sub type (openedAs).
//
//     auto list = FavouriteList::create(open, remove);
//     list->attach(table);
//     list->replace(reply.favorList);
#pragma once

#include "Model/FavorInfo.h"

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class FavouriteList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    using Entry = std::shared_ptr<FavorInfo>;
    using Handler = std::function<void(const Entry&)>;

    // What a tap on an entry opens.
    enum class Opens { Nothing, Page, Gallery };
    // "0" and "2" a page, "1" a gallery; nothing for any other sub type.
    static Opens openedAs(const std::string& subType);

    static std::shared_ptr<FavouriteList> create(Handler open, Handler remove);
    // The table whose rows follow the list (its data source and delegate are set by its maker).
    void attach(const std::shared_ptr<platform::TableView>& table);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The entries of a reply, the last one first, in place of those shown.
    void replace(const std::vector<FavorInfo>& reply);
    // Takes `entry`'s row out of the table; false when the list no longer holds it (a fetch has
    // replaced the list meanwhile).
    bool remove(const Entry& entry);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
    void tableView_commitEditingStyle_forRowAtIndexPath(platform::TableView&,
                                                        platform::TableViewCellEditingStyle,
                                                        platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    FavouriteList(Handler open, Handler remove) : m_open(std::move(open)), m_remove(std::move(remove)) {}
    const Entry* entryAt(platform::IndexPath path) const;

    std::vector<Entry> m_entries;
    Handler m_open;
    Handler m_remove;
    std::weak_ptr<platform::TableView> m_table;
};

} // namespace veltrox
