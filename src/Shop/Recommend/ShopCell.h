// A recommended app's row ("ShopCell", reuse identifier "shopCell", 90 points high): its icon, with
// a default icon (`defaultImg`) over it until the app's own has loaded, its name and a one-line
// description.
#pragma once

#include "Model/AppInfo.h"

#include "platform/foundation/Error.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class ShopCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "shopCell";
    static constexpr double rowHeight = 90;
    static std::shared_ptr<ShopCell> loadFromNib();

    std::shared_ptr<platform::ImageView> appIcon;
    std::shared_ptr<platform::Label> appName;
    std::shared_ptr<platform::Label> appDescription;
    std::shared_ptr<platform::View> defaultImg;

    // Shows `app`: the default icon until the app's icon has loaded.
    void show(const AppInfo& app);

    void layoutSubviews() override;
    std::string className() const override { return "ShopCell"; }

private:
    ShopCell();
    void build();
    void iconDidLoad(const platform::Result<std::shared_ptr<platform::Image>>& image);
};

} // namespace veltrox
