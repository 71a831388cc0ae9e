#include "Common/Views/SelectAreaController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/CityCell.h"
#include "Common/Views/ListTable.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace veltrox {

std::shared_ptr<SelectAreaController> SelectAreaController::create() {
    return std::shared_ptr<SelectAreaController>(new SelectAreaController());
}

void SelectAreaController::viewDidLoad() {
    auto self = this->self<SelectAreaController>();
    enableSwipeBack();
    addBackItem();
    myTableView = ListTable::create(self, CityCell::reuseIdentifier, [] { return CityCell::loadFromNib(); });
    myTableView->setAccessibilityIdentifier("areaList");

    {
        auto db = SQLiteUtil::use();
        if (type == "1")
            cityList = db->getLevel1CityInfo();
        else if (type == "2" && provinceInfo)
            cityList = db->getLevel2CityInfo(provinceInfo->cid);
        else if (type == "3" && cityInfo)
            cityList = db->getLevel3CityInfo(cityInfo->cid);
        else
            cityList.clear();
    }
    myTableView->reloadData();
}

std::optional<CityInfo>& SelectAreaController::currentChoice() {
    if (type == "1") return provinceInfo;
    if (type == "2") return cityInfo;
    return districtInfo;
}

void SelectAreaController::setExtraCellLineHidden(platform::TableView& table) {
    ListTable::hideExtraCellLines(table);
}

std::shared_ptr<platform::TableViewCell>
SelectAreaController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<CityCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(CityCell::reuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    const CityInfo& entry = cityList.at(size_t(path.row));
    if (auto name = cell->cityName.lock()) name->setText(entry.showName);
    const auto& choice = currentChoice();
    if (auto check = cell->selectedImg.lock()) check->setHidden(!(choice && choice->cid == entry.cid));
    return cell;
}

void SelectAreaController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                       platform::TableViewCell& cell,
                                                                       platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void SelectAreaController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (size_t(path.row) >= cityList.size()) return;
    currentChoice() = cityList[size_t(path.row)];
    table.reloadData();
    save();
}

void SelectAreaController::save() {
    auto target = delegate.lock();
    const auto& choice = currentChoice();
    if (target && choice) {
        if (type == "1")
            target->saveProvince(*choice);
        else if (type == "2")
            target->saveCity(*choice);
        else if (type == "3")
            target->saveDistrictInfo(*choice);
    }
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void SelectAreaController::doSave() {
    save();
}

} // namespace veltrox
