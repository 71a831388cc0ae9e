// The discover tab's list: the account's rows (my lottery, favourites, messages; settings) and then
// the shop's (see ShopEntries), each with its title, icon, badge and the scene it opens. The
// messages row shows the unread count when there is one; the settings row a red dot while a
// feedback reply waits.
//
//     auto row = FindRows::row(path.section, path.row);
//     auto badge = FindRows::badge(row.title, unread, settingsDot);
//     if (auto scene = FindRows::sceneForTitle(row.title)) push(*scene);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrox {

class FindRows {
public:
    FindRows() = delete;

    struct Row {
        const char* title;
        const char* icon;
    };
    struct Badge {
        bool shown = false;
        std::string text; // empty: a dot
        bool operator==(const Badge&) const = default;
    };

    static constexpr int kSections = 3;
    static int rowCount(int section);
    // The row at `row` of `section`; a row outside the list has an empty title and no icon.
    static Row row(int section, int row);
    // Whether the row is the last of its section (its separator runs across the whole width).
    static bool isLastInSection(int section, int row) { return row == rowCount(section) - 1; }
    static Badge badge(const std::string& title, int32_t unreadMessages, bool settingsDot);
    // The scene a row of this title opens; nothing for any other title.
    static std::optional<std::string> sceneForTitle(const std::string& title);
};

} // namespace veltrox
