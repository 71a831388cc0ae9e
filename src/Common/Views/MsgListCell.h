// A row of the message centre: title, text, relative time and the unread dot.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class MsgListCell : public platform::TableViewCell {
public:
    static constexpr double rowHeight = 70;
    static constexpr const char* reuseIdentifier = "msgListCell";

    // The "MsgListCell" layout.
    static std::shared_ptr<MsgListCell> loadFromNib();

    std::weak_ptr<platform::Label> msgTitle;
    std::weak_ptr<platform::Label> msgContent;
    std::weak_ptr<platform::View> msgFlg;
    std::weak_ptr<platform::Label> msgTime;

    std::string className() const override { return "MsgListCell"; }

private:
    MsgListCell();
};

} // namespace veltrox
