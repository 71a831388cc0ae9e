// The shop's rows on the discover tab: their titles, icons and the scenes their titles open.
//
//     for (const auto& entry : ShopEntries::rows()) ...
//     if (auto scene = ShopEntries::sceneForTitle(title)) push(*scene);
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class ShopEntries {
public:
    ShopEntries() = delete;

    struct Entry {
        const char* title;
        const char* icon;
        const char* sceneId;
    };

    // "Dravosine" (flash sale), "抽奖" (lottery goods), "我的账户" (shop account), "应用推荐"
    // (recommended apps), in that order.
    static const std::vector<Entry>& rows();
    // The scene a shop row of this title opens; nothing for any other title.
    static std::optional<std::string> sceneForTitle(const std::string& title);
};

} // namespace veltrox
