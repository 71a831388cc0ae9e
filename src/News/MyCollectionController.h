// The favourites list ("我的收藏"), opened from the discover tab: the logged-in user's favourite
// pages and galleries as the server holds them, the server's last entry first.
//
// Every appearance fetches the list again and makes the local favourites table (which the browser
// and the gallery read for their favourite buttons) hold exactly the fetched ids; a failed fetch
// changes nothing. Rows are deleted on the server one at a time, by swipe or in editing mode; each
// deletion is tied to its entry, not to a row number, so replies arriving after other deletions
// still remove the right one. A tap opens the entry by its sub type: "0" and "2" a page, "1" a
// gallery.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/FavorInfo.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace veltrox {

struct FavorListInfo;

class MyCollectionController : public PushedScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    static std::shared_ptr<MyCollectionController> create();

    // The entries shown, in reverse reply order. Each is the record handed to the page it opens.
    std::vector<std::shared_ptr<FavorInfo>> favorArray;
    std::shared_ptr<platform::BarButtonItem> editBtnItem;
    std::shared_ptr<platform::TableView> myTableView;

    // Makes the user's rows of the local favourites table the ids of `list`.
    static void updateDataBase(const std::vector<FavorInfo>& list);
    static void deleteIdFromDataBase(const std::string& fId);
    void hidEditBtn(bool hide);
    void editMode();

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

protected:
    MyCollectionController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void favorListLoaded(const FavorListInfo& reply);
    void entryDeleted(const std::shared_ptr<FavorInfo>& entry);
};

} // namespace veltrox
