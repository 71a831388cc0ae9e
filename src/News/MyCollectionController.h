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

#include "platform/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class FavouriteList;
struct FavorListInfo;

class MyCollectionController : public PushedScreen {
public:
    static std::shared_ptr<MyCollectionController> create();

    // Makes the user's rows of the local favourites table the ids of `list`.
    static void updateDataBase(const std::vector<FavorInfo>& list);
    static void deleteIdFromDataBase(const std::string& fId);

protected:
    MyCollectionController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void hidEditBtn(bool hide);
    void editMode();
    void favorListLoaded(const FavorListInfo& reply);
    void open(const std::shared_ptr<FavorInfo>& entry);
    void remove(const std::shared_ptr<FavorInfo>& entry);
    void entryDeleted(const std::shared_ptr<FavorInfo>& entry);

    std::shared_ptr<FavouriteList> m_list;
    std::shared_ptr<platform::BarButtonItem> m_editItem;
    std::shared_ptr<platform::TableView> m_table;
};

} // namespace veltrox
