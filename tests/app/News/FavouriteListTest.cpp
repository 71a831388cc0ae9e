// The favourites list's rules, without a screen.
#include "News/FavouriteList.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

FavorInfo favour(const std::string& id, const std::string& subType = "0") {
    FavorInfo info;
    info.fId = id;
    info.subType = subType;
    info.title = "收藏" + id;
    return info;
}

std::vector<std::string> ids(const FavouriteList& list) {
    std::vector<std::string> shown;
    for (auto& entry : list.entries())
        shown.push_back(entry->fId);
    return shown;
}

TEST(FavouriteList, ASubTypeOpensAPageAGalleryOrNothing) {
    struct Case {
        const char* subType;
        FavouriteList::Opens opens;
    };
    const Case cases[] = {
        {"0", FavouriteList::Opens::Page},    {"2", FavouriteList::Opens::Page},
        {"1", FavouriteList::Opens::Gallery}, {"3", FavouriteList::Opens::Nothing},
        {"", FavouriteList::Opens::Nothing},  {"01", FavouriteList::Opens::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FavouriteList::openedAs(c.subType), c.opens) << c.subType;
}

TEST(FavouriteList, ShowsTheLastEntryFirstAndRemovesEntriesNotRows) {
    auto list = FavouriteList::create(nullptr, nullptr);
    list->replace({favour("A"), favour("B"), favour("C"), favour("D")});
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"D", "C", "B", "A"}));

    // Two deletions answered in the other order each remove their own entry.
    auto c = list->entries()[1];
    auto a = list->entries()[3];
    EXPECT_TRUE(list->remove(a));
    EXPECT_TRUE(list->remove(c));
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"D", "B"}));
    EXPECT_FALSE(list->remove(a)); // gone already

    // An entry of a list a fetch has replaced is no longer there, even with the same id.
    auto d = list->entries()[0];
    list->replace({favour("D"), favour("E")});
    EXPECT_FALSE(list->remove(d));
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"E", "D"}));
    list->replace({});
    EXPECT_TRUE(list->entries().empty());
}

} // namespace
} // namespace veltrox::test
