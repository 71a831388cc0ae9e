// One level list of the area picker: provinces ("1"), the cities of a province ("2") or the
// districts of a city ("3"), with the current choice checked. A tap makes the row the choice,
// hands it to the delegate and goes back; the back button goes back without handing anything.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Common/Views/SelectAreaDelegate.h"
#include "Model/CityInfo.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <optional>

namespace veltrox {

class SelectAreaController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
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
    void save();
    void doSave();

    int tableView_numberOfRowsInSection(platform::TableView&, int) override { return int(cityList.size()); }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 50;
    }
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    // The current choice of the listed level.
    std::optional<CityInfo>& currentChoice();

    std::vector<CityInfo> cityList;
    std::shared_ptr<platform::TableView> myTableView; // "areaList"
};

} // namespace veltrox
