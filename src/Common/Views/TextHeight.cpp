#include "Common/Views/TextHeight.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

double textHeight(const platform::Label& label, double width, double least) {
    if (label.text().empty()) return least;
    return std::max(least, std::ceil(label.sizeThatFits({width, 0}).height));
}

} // namespace veltrox
