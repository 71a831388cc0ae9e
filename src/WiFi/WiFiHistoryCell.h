// A row of the usage history: the day, the minutes online and the traffic saved that day (ids
// historyDate, historyTime, historyFlow).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class WiFiHistoryCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "wifiHistoryCell";
    static constexpr double height = 44;
    // The "WiFiHistoryCell" layout.
    static std::shared_ptr<WiFiHistoryCell> create();

    std::shared_ptr<platform::Label> hDate;
    std::shared_ptr<platform::Label> hTime1;
    std::shared_ptr<platform::Label> hTime2;
    std::shared_ptr<platform::Label> hFlow;

    std::string className() const override { return "WiFiHistoryCell"; }

protected:
    WiFiHistoryCell();
    void build();
};

} // namespace veltrox
