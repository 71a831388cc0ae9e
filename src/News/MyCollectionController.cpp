#include "News/MyCollectionController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/FavorListInfo.h"
#include "News/MyCollectionCell.h"
#include "News/NewsOpener.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace veltrox {

namespace {} // namespace

std::shared_ptr<MyCollectionController> MyCollectionController::create() {
    return std::shared_ptr<MyCollectionController>(new MyCollectionController());
}

void MyCollectionController::viewDidLoad() {
    setTitle("我的收藏");
    auto self = this->self<MyCollectionController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MyCollectionController::doBack));
    editBtnItem = platform::BarButtonItem::create("编辑", self, &MyCollectionController::editMode);
    editBtnItem->setStyle(platform::BarButtonItemStyle::Plain);
    editBtnItem->setTintColor(ScreenKit::green());
    myTableView = ListTable::create(self, MyCollectionCell::reuseIdentifier,
                                    [] { return MyCollectionCell::loadFromNib(); });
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
    if (myTableView) myTableView->setFrame(view()->bounds());
}

void MyCollectionController::favorListLoaded(const FavorListInfo& reply) {
    const auto& list = reply.favorList;
    updateDataBase(list);
    favorArray.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        favorArray.push_back(std::make_shared<FavorInfo>(*it));
    hidEditBtn(list.empty());
    myTableView->setHidden(list.empty());
    if (list.empty()) WiFiUtil::showMessage("暂无收藏");
    myTableView->reloadData();
}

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

void MyCollectionController::hidEditBtn(bool hide) {
    navigationItem()->setRightBarButtonItem(hide ? nullptr : editBtnItem);
}

void MyCollectionController::editMode() {
    bool editing = editBtnItem->title() == "编辑";
    myTableView->setEditing(editing, true);
    editBtnItem->setTitle(editing ? "完成" : "编辑");
}

int MyCollectionController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(favorArray.size());
}

std::shared_ptr<platform::TableViewCell>
MyCollectionController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MyCollectionCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MyCollectionCell::reuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    if (size_t(path.row) < favorArray.size()) cell->titile->setText(favorArray[size_t(path.row)]->title);
    return cell;
}

double MyCollectionController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MyCollectionCell::rowHeight;
}

void MyCollectionController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                         platform::TableViewCell& cell,
                                                                         platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void MyCollectionController::tableView_commitEditingStyle_forRowAtIndexPath(
    platform::TableView&, platform::TableViewCellEditingStyle style, platform::IndexPath path) {
    if (style != platform::TableViewCellEditingStyle::Delete || size_t(path.row) >= favorArray.size()) return;
    auto entry = favorArray[size_t(path.row)];
    auto me = self<MyCollectionController>();
    // The local table follows the server even when the list has gone.
    UserService::updateFavor(
        {{"mainType", entry->mainType}, {"status", "1"}, {"id", entry->fId}, {"subType", entry->subType}},
        [weak = std::weak_ptr<MyCollectionController>(me), entry](const std::string&) {
            deleteIdFromDataBase(entry->fId);
            if (auto list = weak.lock()) list->entryDeleted(entry);
        },
        platform::bindWeak(me, [](MyCollectionController&) { WiFiUtil::showMessage("删除收藏出错"); }));
}

void MyCollectionController::entryDeleted(const std::shared_ptr<FavorInfo>& entry) {
    auto it = std::find(favorArray.begin(), favorArray.end(), entry);
    if (it == favorArray.end()) return; // a fetch has replaced the list meanwhile
    int row = int(it - favorArray.begin());
    favorArray.erase(it);
    if (favorArray.empty()) hidEditBtn(true);
    myTableView->deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Automatic);
}

void MyCollectionController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath path) {
    if (size_t(path.row) >= favorArray.size()) return;
    auto entry = favorArray[size_t(path.row)];
    auto navigation = navigationController();
    if (entry->subType == "0" || entry->subType == "2")
        NewsOpener::openWebPage(navigation, entry->url, entry);
    else if (entry->subType == "1")
        NewsOpener::openGallery(navigation, entry->fId, entry);
}

} // namespace veltrox
