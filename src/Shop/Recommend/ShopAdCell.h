// The advert row at the top of the recommended apps ("ShopAdCell", reuse identifier "shopAdCell",
// 130 points high): the advert's picture under a button that hands the tap to the delegate.
#pragma once

#include "Shop/Recommend/ShopAdCellDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class ShopAdCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "shopAdCell";
    static constexpr double rowHeight = 130;
    static std::shared_ptr<ShopAdCell> loadFromNib();

    std::shared_ptr<platform::ImageView> adImg;
    std::weak_ptr<ShopAdCellDelegate> delegate;

    void doAd();
    void layoutSubviews() override;
    std::string className() const override { return "ShopAdCell"; }

private:
    ShopAdCell();
    void build();
    std::shared_ptr<platform::Button> m_button;
};

} // namespace veltrox
