/*
 * Answers the discover list's questions from one fixed table for the account's sections and from
 * ShopEntries for the last one. The row title is the key that links a row to its badge and its
 * scene, so a title changed in the table must change in badge() too.
 */
#include "Account/FindRows.h"

#include "Account/ShopEntries.h"

#include <array>

namespace veltrox {

namespace {

struct Entry {
    FindRows::Row row;
    const char* sceneId;
};

// The second section is padded to three entries. rowCount keeps the padding out of the list, and
// the null scene keeps it out of the title search.
const std::array<std::array<Entry, 3>, 2> kAccountRows{{
    {{{{"我的抽奖", "found_my_lottery"}, "lotteryListController"},
      {{"我的收藏", "img_favor"}, "myCollectionController"},
      {{"消息", "find_img_msg"}, "msgListController"}}},
    {{{{"设置", "find_img_set"}, "setupController"}, {{"", ""}, nullptr}, {{"", ""}, nullptr}}},
}};

// The shop's rows follow the account's own.
constexpr int kShopSection = 2;

} // namespace

int FindRows::rowCount(int section) {
    switch (section) {
    case 0:
        return 3;
    case 1:
        return 1;
    case kShopSection:
        return int(ShopEntries::rows().size());
    default:
        return 0;
    }
}

FindRows::Row FindRows::row(int section, int row) {
    // Also guards the table index below: an unknown section has 0 rows, so even its row 0 is
    // refused.
    if (row < 0 || row >= rowCount(section)) return {"", ""};
    if (section == kShopSection) {
        const auto& shop = ShopEntries::rows()[size_t(row)];
        return {shop.title, shop.icon};
    }
    return kAccountRows[size_t(section)][size_t(row)].row;
}

FindRows::Badge FindRows::badge(const std::string& title, int32_t unreadMessages, bool settingsDot) {
    // With 3 unread the badge is shown with "3"; with 0 the text is "0" but the badge is hidden.
    if (title == "消息") return {unreadMessages != 0, std::to_string(unreadMessages)};
    if (title == "设置") return {settingsDot, ""};
    return {};
}

std::optional<std::string> FindRows::sceneForTitle(const std::string& title) {
    if (title.empty()) return std::nullopt;
    // The account's rows are searched first, so they win over a shop row with the same title.
    for (const auto& section : kAccountRows)
        for (const Entry& entry : section)
            if (entry.sceneId && title == entry.row.title) return entry.sceneId;
    return ShopEntries::sceneForTitle(title);
}

} // namespace veltrox
