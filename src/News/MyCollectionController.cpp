/*
 * Runs the favourites page: it fetches the list each time the page appears, copies the ids into a
 * local table and shows the entries through a FavouriteList. Taps and deletions come back from
 * that list as entries, not row numbers. A deletion goes to the server first; only on success do
 * the local id and then the row disappear.
 */
#include "News/MyCollectionController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/FavorListInfo.h"
#include "News/FavouriteList.h"
#include "News/MyCollectionCell.h"
#include "News/NewsOpener.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace veltrox {

std::shared_ptr<MyCollectionController> MyCollectionController::create() {
    return std::shared_ptr<MyCollectionController>(new MyCollectionController());
}

void MyCollectionController::viewDidLoad() {
    setTitle("我的收藏");
    auto self = this->self<MyCollectionController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MyCollectionController::doBack));
    m_editItem = platform::BarButtonItem::create("编辑", self, &MyCollectionController::editMode);
    m_editItem->setStyle(platform::BarButtonItemStyle::Plain);
    m_editItem->setTintColor(ScreenKit::green());
    // Both handlers are bound weakly: the page owns the list and the list stores the handlers, so
    // strong ones would keep the two alive in a circle.
    m_list = FavouriteList::create(platform::bindWeak(self, &MyCollectionController::open),
                                   platform::bindWeak(self, &MyCollectionController::remove));
    m_table = ListTable::create(
        *view(), MyCollectionCell::reuseIdentifier, [] { return MyCollectionCell::loadFromNib(); }, m_list,
        m_list);
    m_table->setAccessibilityIdentifier("favouriteTable");
    // Comes before any reply can arrive, since the list reloads only a table it has been given.
    m_list->attach(m_table);
}
void MyCollectionController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    // A failed fetch leaves the list and the local table as they are.
    UserService::getFavorList(
        {{"mainType", "0"}},
        platform::bindWeak(self<MyCollectionController>(), &MyCollectionController::favorListLoaded),
        nullptr);
}

void MyCollectionController::viewDidLayoutSubviews() {
    PushedScreen::viewDidLayoutSubviews();
    // The view shrinks under the navigation bar after it loaded: the table follows it, so that the
    // last favourites can be scrolled into view.
    if (m_table) m_table->setFrame(view()->bounds());
}

// An empty reply is a valid answer: it clears the local table, hides the edit button and the
// table, and shows a message. A later reply with entries brings both back.
void MyCollectionController::favorListLoaded(const FavorListInfo& reply) {
    const auto& list = reply.favorList;
    updateDataBase(list);
    hidEditBtn(list.empty());
    m_table->setHidden(list.empty());
    if (list.empty()) WiFiUtil::showMessage("暂无收藏");
    m_list->replace(list);
}

// Replaces the stored ids as a whole, so ids missing from the reply do not linger. Without a
// database the page still shows the list.
void MyCollectionController::updateDataBase(const std::vector<FavorInfo>& list) {
    auto db = SQLiteUtil::use();
    if (!db) return;
    db->deleFavor();
    for (const auto& favor : list)
        db->insertFavor(favor.fId);
}

void MyCollectionController::deleteIdFromDataBase(const std::string& fId) {
    if (auto db = SQLiteUtil::use()) db->deleFavorWithId(fId);
}

// Only the bar lets go of the button; m_editItem keeps it, with its current title, for the next
// time it is shown.
void MyCollectionController::hidEditBtn(bool hide) {
    navigationItem()->setRightBarButtonItem(hide ? nullptr : m_editItem);
}

void MyCollectionController::editMode() {
    // The button's title is the record of the mode: "编辑" means the table is not being edited, so a
    // tap starts editing and changes the title to "完成".
    bool editing = m_editItem->title() == "编辑";
    m_table->setEditing(editing, true);
    m_editItem->setTitle(editing ? "完成" : "编辑");
}

// Leaves the row in place while the request runs, so a failure needs only a message. The callback
// holds its own pointer to the entry, which therefore outlives a list replaced in the meantime.
void MyCollectionController::remove(const std::shared_ptr<FavorInfo>& entry) {
    auto me = self<MyCollectionController>();
    // The local table follows the server even when the list has gone.
    UserService::updateFavor(
        {{"mainType", entry->mainType}, {"status", "1"}, {"id", entry->fId}, {"subType", entry->subType}},
        [weak = std::weak_ptr<MyCollectionController>(me), entry](const std::string&) {
            deleteIdFromDataBase(entry->fId);
            // The page is held weakly, so a reply that comes after it has closed touches only the
            // local table.
            if (auto list = weak.lock()) list->entryDeleted(entry);
        },
        platform::bindWeak(me, [](MyCollectionController&) { WiFiUtil::showMessage("删除收藏出错"); }));
}

void MyCollectionController::entryDeleted(const std::shared_ptr<FavorInfo>& entry) {
    if (!m_list->remove(entry)) return; // a fetch has replaced the list meanwhile
    if (m_list->entries().empty()) hidEditBtn(true);
}

// The entry travels along with its address or id to the screen being opened; an unknown sub type
// makes the tap do nothing.
void MyCollectionController::open(const std::shared_ptr<FavorInfo>& entry) {
    auto navigation = navigationController();
    switch (FavouriteList::openedAs(entry->subType)) {
    case FavouriteList::Opens::Page:
        NewsOpener::openWebPage(navigation, entry->url, entry);
        break;
    case FavouriteList::Opens::Gallery:
        NewsOpener::openGallery(navigation, entry->fId, entry);
        break;
    case FavouriteList::Opens::Nothing:
        break;
    }
}

} // namespace veltrox
