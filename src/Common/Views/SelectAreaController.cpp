#include "Common/Views/SelectAreaController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/CheckList.h"
#include "Common/Views/CityCell.h"
#include "Common/Views/ListTable.h"

#include "platform/foundation/Bind.h"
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
    m_list = CheckList::create(
        CityCell::reuseIdentifier,
        [](platform::TableViewCell& row, const CheckList::Entry& entry, bool checked) {
            auto cell = dynamic_cast<CityCell*>(&row);
            if (!cell) return;
            if (auto name = cell->cityName.lock()) name->setText(entry.text);
            if (auto check = cell->selectedImg.lock()) check->setHidden(!checked);
        },
        platform::bindWeak(self, &SelectAreaController::choose));
    myTableView = ListTable::create(
        *view(), CityCell::reuseIdentifier, [] { return CityCell::loadFromNib(); }, m_list, m_list);
    myTableView->setAccessibilityIdentifier("areaList");
    m_list->attach(myTableView);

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
    std::vector<CheckList::Entry> names;
    std::optional<size_t> checked;
    const auto& choice = currentChoice();
    for (const auto& entry : cityList) {
        if (!checked && choice && choice->cid == entry.cid) checked = names.size();
        names.push_back({entry.showName, {}});
    }
    m_list->replace(std::move(names), checked);
}

std::optional<CityInfo>& SelectAreaController::currentChoice() {
    if (type == "1") return provinceInfo;
    if (type == "2") return cityInfo;
    return districtInfo;
}

void SelectAreaController::setExtraCellLineHidden(platform::TableView& table) {
    ListTable::hideExtraCellLines(table);
}

void SelectAreaController::choose(size_t index) {
    if (index >= cityList.size()) return;
    currentChoice() = cityList[index];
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

} // namespace veltrox
