// A recommended app's row ("ShopCell", reuse identifier "shopCell"): its icon, with a default icon
// (`defaultImg`) over it until the app's own has loaded, its name and a one-line description. The
// name takes the lines it needs and the row grows with it (heightFor); a description longer than
// its line ends in an ellipsis.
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
    // The height of a row whose name takes one line, and the least any row takes.
    static constexpr double rowHeight = 90;
    static std::shared_ptr<ShopCell> loadFromNib();
    // The height of the row showing `app` in a table `width` wide.
    static double heightFor(const AppInfo& app, double width);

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
    // Places the name and the description for a row `width` wide; returns the row's height.
    double placeTexts(double width);
};

} // namespace veltrox
