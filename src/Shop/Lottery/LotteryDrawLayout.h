// What the draw result page shows for a result, without a screen: whether the entry is still to be
// drawn (the notice in place of the draw information and the winners), which spaces collapse for
// a missing information or remark, the winners grid's height, and the texts of its items (a title
// row, then a row per winner: name, lottery code, phone) under the draw day's title.
//
//     auto blocks = LotteryDrawLayout::blocks(result);
//     grid->setHidden(blocks.notDrawn);
//     label->setText(LotteryDrawLayout::item(result, 4).text);   // the first winner's code
#pragma once

#include "Model/LuckDrawResult.h"

#include <cstddef>
#include <string>

namespace veltrox {

class LotteryDrawLayout {
public:
    LotteryDrawLayout() = delete;

    static constexpr double kRowHeight = 44;
    static constexpr const char* notDrawnNotice = "尚未开奖，请耐心等待开奖结果";

    struct Blocks {
        bool notDrawn = false;   // the notice shows; the draw information and the winners do not
        std::string notice;      // the notice block's text
        bool infoLine = true;    // the line under the draw information; none without information
        bool remarkSpace = true; // the space above and below the remark; none without a remark
        double gridHeight = 0;   // the grid's title and header rows and a row per winner
    };
    // What a winners grid item shows.
    enum class ItemKind { Title, Name, Code, Phone };
    struct Item {
        ItemKind kind;
        std::string text;
    };

    static Blocks blocks(const LuckDrawResult& result);
    // The winners the server sent (none when it sent no list).
    static size_t winnerCount(const LuckDrawResult& result);
    // The grid's items: three a row, the title row first.
    static int itemCount(const LuckDrawResult& result);
    static Item item(const LuckDrawResult& result, int index);
    // The draw's calendar day in the device's time zone, "yyyy年MM月dd日".
    static std::string openDate(const LuckDrawResult& result);
    // The grid's header: the draw day and "中奖用户".
    static std::string gridTitle(const LuckDrawResult& result);
};

} // namespace veltrox
