#include "Order/PayPrice.h"

#include "Shop/ShopText.h"

#include "platform/foundation/Text.h"

namespace veltrox {

namespace {

std::string twoDecimals(float value) {
    return platform::Text::format("%.2f", static_cast<double>(value));
}

} // namespace

PayPrice::Texts PayPrice::texts(const Inputs& in) {
    Texts texts;
    if (in.price) {
        float unit = ShopText::priceValue(*in.price);
        texts.price = twoDecimals(unit);
        // The total is what the order costs: the goods and, when the order pays for it, delivery.
        float charge = in.carriage ? ShopText::priceValue(*in.carriage) : 0;
        texts.total = twoDecimals(unit * static_cast<float>(in.count) + charge);
        if (charge > 0) texts.carriage = twoDecimals(charge);
    }
    if (in.totalPrice) {
        float total = ShopText::priceValue(*in.totalPrice);
        // Without a count there is no unit price to work out: the total stands for it.
        texts.price = twoDecimals(in.count == 0 ? total : total / static_cast<float>(in.count));
        texts.total = twoDecimals(total);
        texts.carriage.clear(); // an order's total as the server gives it: its delivery is not told apart
    }
    return texts;
}

} // namespace veltrox
