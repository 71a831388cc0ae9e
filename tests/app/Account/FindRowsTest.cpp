// The discover tab's rows: titles and icons by place, the badges and the scenes the titles open.
#include "Account/FindRows.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

TEST(FindRowsTest, RowsByPlaceWithTheirIconsAndScenes) {
    struct Case {
        int section, row;
        std::string title, icon, scene;
    };
    const Case cases[] = {
        {0, 0, "我的抽奖", "found_my_lottery", "lotteryListController"},
        {0, 1, "我的收藏", "img_favor", "myCollectionController"},
        {0, 2, "消息", "find_img_msg", "msgListController"},
        {1, 0, "设置", "find_img_set", "setupController"},
        {2, 0, "Dravosine", "find_shop_dravosine", "dravosineController"},
        {2, 1, "抽奖", "find_shop_lottery", "lotteryController"},
        {2, 2, "我的账户", "find_shop_account", "myAccountController"},
        {2, 3, "应用推荐", "find_shop_apps", "shopViewController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto row = FindRows::row(c.section, c.row);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.icon, c.icon);
        // The scene is looked up by the title alone, so titles have to stay distinct across
        // sections and match whole: "我的抽奖" opens lotteryListController while "抽奖", which it
        // contains, opens lotteryController.
        EXPECT_EQ(FindRows::sceneForTitle(c.title), c.scene);
    }
    EXPECT_EQ(FindRows::kSections, 3);
    // One count per section, in section order. The loop below runs to kSections, so a new section
    // needs an entry here as well.
    const int counts[] = {3, 1, 4};
    for (int section = 0; section < FindRows::kSections; ++section)
        EXPECT_EQ(FindRows::rowCount(section), counts[section]) << section;
}

TEST(FindRowsTest, PlacesOutsideTheListAndOtherTitlesOpenNothing) {
    // The pairs sit just past an edge: row 1 of the one-row section 1, row 3 of the three-row
    // section 0, section 3 of three, and -1 on either side. The first pair is spelled out to give
    // the braced list its element type.
    for (auto [section, row] : {std::pair{1, 1}, {0, 3}, {2, 4}, {3, 0}, {-1, 0}, {0, -1}}) {
        EXPECT_STREQ(FindRows::row(section, row).title, "") << section << "," << row;
        EXPECT_EQ(FindRows::rowCount(3), 0);
    }
    // "消息中心" begins with the real row title "消息", so a lookup by prefix would fail here.
    for (const char* title : {"", "个人资料", "消息中心"})
        EXPECT_FALSE(FindRows::sceneForTitle(title)) << title;
}

TEST(FindRowsTest, LastRowOfEachSection) {
    const std::pair<int, int> last[] = {{0, 2}, {1, 0}, {2, 3}};
    for (auto [section, row] : last) {
        EXPECT_TRUE(FindRows::isLastInSection(section, row)) << section;
        // Section 1 has the single row 0 and so no row before its last one to test.
        if (row > 0) {
            EXPECT_FALSE(FindRows::isLastInSection(section, row - 1)) << section;
        }
    }
}

TEST(FindRowsTest, MessagesShowTheUnreadCountAndSettingsADotWhileAReplyWaits) {
    struct Case {
        const char* title;
        int32_t unread;
        bool settingsDot;
        FindRows::Badge badge;
    };
    // A badge is whether it shows and its text. The messages row keeps the text "0" while hidden
    // and does not cap 120; settings looks at the dot alone, so 3 unread without a dot gives no
    // badge.
    const Case cases[] = {
        {"消息", 0, true, {false, "0"}},     {"消息", 3, false, {true, "3"}},
        {"消息", 120, false, {true, "120"}}, {"设置", 3, false, {false, ""}},
        {"设置", 0, true, {true, ""}},       {"我的收藏", 3, true, {false, ""}},
        {"Dravosine", 3, true, {false, ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRows::badge(c.title, c.unread, c.settingsDot), c.badge)
            << c.title << " " << c.unread << " " << c.settingsDot;
}

} // namespace
} // namespace veltrox::test
