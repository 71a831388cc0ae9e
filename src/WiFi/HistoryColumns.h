// The three columns of the usage history (day, minutes, traffic), shared by its header and rows.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

#include <array>
#include <memory>

namespace veltrox {

class HistoryColumns {
public:
    HistoryColumns() = delete;

    static double rowWidth();
    // Three centred labels side by side across `row`, `height` high.
    static std::array<std::shared_ptr<platform::Label>, 3> makeRow(platform::View& row, double height,
                                                                   platform::Color color, double fontSize);
    // The "HistoryCellHead" layout: the columns' titles on a light green strip.
    static std::shared_ptr<platform::View> makeHeader();
};

} // namespace veltrox
