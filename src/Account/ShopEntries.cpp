/*
 * Keeps the shop rows in one fixed table that serves both the list and the title lookup.
 */
#include "Account/ShopEntries.h"

namespace veltrox {

const std::vector<ShopEntries::Entry>& ShopEntries::rows() {
    static const std::vector<Entry> entries{
        {"Dravosine", "find_shop_dravosine", "dravosineController"},
        {"抽奖", "find_shop_lottery", "lotteryController"},
        {"我的账户", "find_shop_account", "myAccountController"},
        {"应用推荐", "find_shop_apps", "shopViewController"},
    };
    return entries;
}

std::optional<std::string> ShopEntries::sceneForTitle(const std::string& title) {
    // Titles are compared exactly and the first match wins, so two rows must not share a title.
    for (const Entry& entry : rows())
        if (title == entry.title) return entry.sceneId;
    return std::nullopt;
}

} // namespace veltrox
