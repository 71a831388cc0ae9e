/*
 * Checks how an advert slot picks what to show. `plan` is a comma-separated list of advert numbers
 * and `index` is a position in that plan, not an advert number; current() goes from position to
 * number to the parallel advert lists. indexRandom() has to run first, since it prepares planArray
 * and picks a start, after which indexPlus() and indexSubtract() move around the plan. The last
 * test covers how AdvertList files a slot under its server code.
 */
#include "Model/AdvertInfo.h"
#include "Model/AdvertList.h"

#include <gtest/gtest.h>

#include <set>

namespace veltrox::test {
namespace {

// Advert k occupies position k in each of the parallel lists, so "adv1" in a result means that the
// plan entry was read as 1.
AdvertInfo slot(const std::string& plan, size_t adverts) {
    AdvertInfo info;
    info.adId = "ad0002";
    info.plan = plan;
    for (size_t k = 0; k < adverts; ++k) {
        info.type.push_back("0");
        info.adUrl.push_back("http://127.0.0.1/ad" + std::to_string(k) + ".png");
        info.jumpUrl.push_back("http://127.0.0.1/page" + std::to_string(k));
        info.advId.push_back("adv" + std::to_string(k));
        info.title.push_back("广告" + std::to_string(k));
    }
    return info;
}

// The advert ids of `count` showings, each followed by indexPlus as the screens do.
std::vector<std::string> show(AdvertInfo& info, int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
        auto advert = info.current();
        shown.push_back(advert ? advert->advId : "-");
        info.indexPlus();
    }
    return shown;
}

TEST(AdvertInfo, PlanRotationFromAnyStartFollowsThePlan) {
    const std::vector<std::string> cycle = {"adv0", "adv1", "adv0", "adv2"};
    std::set<int32_t> starts;
    // The start is random, so the test repeats. If the four starts are equally likely, the chance
    // that 200 draws miss one of them is negligible.
    for (int attempt = 0; attempt < 200; ++attempt) {
        AdvertInfo info = slot("0,1,0,2", 3);
        info.indexRandom();
        ASSERT_GE(info.index, 0);
        ASSERT_LT(info.index, 4);
        auto start = static_cast<size_t>(info.index);
        starts.insert(info.index);
        // Eight showings are two full turns of the four-entry plan, so the wrap is crossed from
        // any start. From start 3 the sequence begins adv2, adv0, adv1, adv0.
        auto shown = show(info, 8);
        for (size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(shown[i], cycle[(start + i) % cycle.size()]) << "start " << start << " showing " << i;
    }
    EXPECT_EQ(starts.size(), 4u) << "every plan entry can be the start";
}

TEST(AdvertInfo, ShowingsWalkThePlanAndWrap) {
    AdvertInfo info = slot("0,1,0,2", 3);
    info.indexRandom();
    // Replaces the random start to make the run predictable. Positions 2, 3, 0, 1, 2, 3 hold the
    // numbers 0, 2, 0, 1, 0, 2.
    info.index = 2;
    EXPECT_EQ(show(info, 6), (std::vector<std::string>{"adv0", "adv2", "adv0", "adv1", "adv0", "adv2"}));
}

TEST(AdvertInfo, PlanEntriesWithBlanksReadAsTheirIntegers) {
    AdvertInfo info = slot("0, 1, 2", 3);
    info.indexRandom();
    info.index = 0;
    EXPECT_EQ(show(info, 3), (std::vector<std::string>{"adv0", "adv1", "adv2"}));
}

// Shows the difference between position and number: the index stays at 0 while the advert shown is
// number 1.
TEST(AdvertInfo, SingleEntryPlanStaysAtZero) {
    AdvertInfo info = slot("1", 2);
    info.indexRandom();
    EXPECT_EQ(info.index, 0);
    info.indexPlus();
    EXPECT_EQ(info.index, 0);
    EXPECT_EQ(info.current()->advId, "adv1");
}

TEST(AdvertInfo, SubtractFromZeroGoesToTheLastEntry) {
    AdvertInfo info = slot("0,1,2", 3);
    info.indexRandom();
    info.index = 0;
    info.indexSubtract();
    EXPECT_EQ(info.index, 2);
    info.indexSubtract();
    EXPECT_EQ(info.index, 1);
    // From -1, the position that stands for no entry, a step forward lands on the first entry of a
    // plan that has some.
    info.index = -1;
    info.indexPlus();
    EXPECT_EQ(info.index, 0);
}

// With no entries the index is -1, and stepping either way keeps it there, although the slot does
// hold two adverts.
TEST(AdvertInfo, EmptyPlanShowsNothingAndNeverReadsPastItsList) {
    AdvertInfo info = slot("", 2);
    info.indexRandom();
    EXPECT_EQ(info.index, -1);
    EXPECT_FALSE(info.current());
    info.indexPlus();
    EXPECT_EQ(info.index, -1);
    EXPECT_FALSE(info.current());
    info.indexSubtract();
    EXPECT_EQ(info.index, -1);
    EXPECT_FALSE(info.current());
}

TEST(AdvertInfo, BadPlanEntries) {
    struct Case {
        const char* plan;
        size_t adverts;
        const char* shown; // advId of the first entry, "-" for nothing
    };
    const Case cases[] = {
        {"x", 2, "adv0"},    // not a number: the first advert
        {"", 0, "-"},        // no plan
        {"5", 2, "-"},       // beyond the lists
        {"0", 0, "-"},       // plan without adverts
        {",1", 2, "adv0"},   // empty entry reads as 0
        {" +1;", 2, "adv1"}, // leading blanks, a sign, the leading digits
        {"-1", 2, "-"},      // before the lists
    };
    for (const auto& c : cases) {
        AdvertInfo info = slot(c.plan, c.adverts);
        info.indexRandom();
        // Pins the first entry, because indexRandom() may have chosen another one in a plan such
        // as ",1". An empty plan keeps -1.
        info.index = info.planArray.empty() ? -1 : 0;
        auto advert = info.current();
        EXPECT_EQ(advert ? advert->advId : "-", c.shown) << c.plan;
    }
    AdvertInfo uneven = slot("1", 2);
    // Only the title list is cut short. Advert 1 is still shown, with an empty title, so a missing
    // title does not hide an advert.
    uneven.title.resize(1);
    uneven.indexRandom();
    ASSERT_TRUE(uneven.current());
    EXPECT_EQ(uneven.current()->title, "");
    EXPECT_EQ(uneven.current()->adUrl, "http://127.0.0.1/ad1.png");
}

// Server codes and field names do not match one to one: code "ad0010" fills the field ad0006,
// while "ad0006" is not accepted as a code. A refused slot leaves the list unchanged, and a later
// slot with the same code replaces the earlier one.
TEST(AdvertList, ServerSlotCodesFillTheirFields) {
    AdvertList list;
    auto apps = std::make_shared<AdvertInfo>(slot("0", 1));
    apps->adId = "ad0010";
    EXPECT_TRUE(list.setSlot(apps));
    EXPECT_EQ(list.ad0006, apps);
    auto unknown = std::make_shared<AdvertInfo>(slot("0", 1));
    unknown->adId = "ad0006";
    EXPECT_FALSE(list.setSlot(unknown));
    EXPECT_EQ(list.ad0006, apps);
    auto later = std::make_shared<AdvertInfo>(slot("0", 1));
    later->adId = "ad0010";
    list.setSlot(later);
    EXPECT_EQ(list.ad0006, later);
    EXPECT_FALSE(list.ad0002);
}

} // namespace
} // namespace veltrox::test
