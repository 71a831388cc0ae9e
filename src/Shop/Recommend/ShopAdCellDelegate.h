// What the advert row of the recommended apps asks of its screen.
#pragma once

namespace veltrox {

class ShopAdCellDelegate {
public:
    virtual ~ShopAdCellDelegate() = default;
    // The advert was tapped.
    virtual void adOnClick() = 0;
};

} // namespace veltrox
