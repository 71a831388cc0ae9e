// One level list of the area picker: provinces ("1"), the cities of a province ("2") or the
// districts of a city ("3"), with the current choice checked. A tap makes the row the choice,
// hands it to the delegate and goes back; the back button goes back without handing anything.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Common/Views/SelectAreaDelegate.h"
#include "Model/CityInfo.h"

#include "platform/ui/Forward.h"

#include <optional>
#include <vector>

namespace veltrox {

class CheckList;

class SelectAreaController : public PushedScreen {
public:
    static std::shared_ptr<SelectAreaController> create();

    static void setExtraCellLineHidden(platform::TableView& table);

    // Inputs
    std::string type; // "1" provinces, "2" a province's cities, "3" a city's districts
    std::optional<CityInfo> provinceInfo, cityInfo, districtInfo;
    std::weak_ptr<SelectAreaDelegate> delegate;

protected:
    SelectAreaController() = default;
    void viewDidLoad() override;

private:
    // `cityList[index]` becomes the level's choice, goes to the delegate, and the list goes back.
    void choose(size_t index);

    // The current choice of the listed level.
    std::optional<CityInfo>& currentChoice();

    std::vector<CityInfo> cityList;
    std::shared_ptr<CheckList> m_list;
    std::shared_ptr<platform::TableView> myTableView; // "areaList"
};

} // namespace veltrox
