/*
 * Turns a draw result into plain values for the page, keeping no state of its own. Everything
 * about the grid rests on winnerCount: blocks derives the height from it and itemCount the number
 * of items, so height and contents stay in step.
 */
#include "Shop/Lottery/LotteryDrawLayout.h"

#include "Model/ModelFill.h"

#include "platform/foundation/Dates.h"

namespace veltrox {

LotteryDrawLayout::Blocks LotteryDrawLayout::blocks(const LuckDrawResult& result) {
    Blocks blocks;
    blocks.notDrawn = ModelFill::integerOf(result.luck_draw_state) == 1;
    blocks.notice = blocks.notDrawn ? notDrawnNotice : "";
    blocks.infoLine = !result.luck_info.empty();
    blocks.remarkSpace = !result.luck_draw_remark.empty();
    // Three winners give 44 * 3 + 88 = 220.
    blocks.gridHeight = kRowHeight * double(winnerCount(result)) + 2 * kRowHeight;
    return blocks;
}

size_t LotteryDrawLayout::winnerCount(const LuckDrawResult& result) {
    // The type is checked because size() on a JSON object would count its members as winners.
    return result.winning_people.is_array() ? result.winning_people.size() : 0;
}

int LotteryDrawLayout::itemCount(const LuckDrawResult& result) {
    return int(3 * (winnerCount(result) + 1));
}

LotteryDrawLayout::Item LotteryDrawLayout::item(const LuckDrawResult& result, int index) {
    // Items run row by row: index 8 is row 2, column 2, the second winner's phone. Row 0 holds the
    // titles, hence row - 1 for the winner; an index of itemCount or more makes at() throw.
    size_t row = size_t(index) / 3;
    int column = index % 3;
    if (row == 0) {
        static const char* const titles[] = {"中奖用户", "中奖号码", "手机号"};
        return {ItemKind::Title, titles[column]};
    }
    static const char* const keys[] = {"user_name", "luck_code", "user_phone"};
    static const ItemKind kinds[] = {ItemKind::Name, ItemKind::Code, ItemKind::Phone};
    // The text of the winner's member, empty when the winner lacks it.
    const nlohmann::json& winner = result.winning_people.at(row - 1);
    return {kinds[column], ModelFill::textOf(ModelFill::valueOf(winner, keys[column]))};
}

std::string LotteryDrawLayout::openDate(const LuckDrawResult& result) {
    int64_t milliseconds = ModelFill::integerOf(result.open_luck_time);
    // The time comes in milliseconds and the formatter takes seconds; the integer division drops
    // the fraction.
    return platform::Dates::format(platform::TimeInterval(milliseconds / 1000), "yyyy年MM月dd日");
}

std::string LotteryDrawLayout::gridTitle(const LuckDrawResult& result) {
    return openDate(result) + "中奖用户";
}

} // namespace veltrox
