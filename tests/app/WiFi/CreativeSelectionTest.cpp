/*
 * Checks how CreativeSelection::take picks the next creative of an advert slot and what it leaves
 * in the caller's fields. Apart from the null case, the tests build a slot of three creatives,
 * call take, and compare the returned kind and address, the fields, the slot's index and the view
 * counters. Take changes the slot as well as the fields, so a second call on the same slot
 * continues from the index the first one left. Counts add up within a test, so the expected totals
 * cover all its calls.
 */
#include "WiFi/CreativeSelection.h"

#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "Model/AdvertInfo.h"

#include "tests/apphelp/StatisticsCounters.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using Kind = CreativeSelection::Kind;

// The lists run in parallel: one position picks type, address, jump link, id and title, and
// position 1 is the only video. The plan holds positions as text, and index says which plan entry
// is used next.
std::shared_ptr<AdvertInfo> slot(std::vector<std::string> plan, int32_t index) {
    auto info = std::make_shared<AdvertInfo>();
    info->adId = "ad0009";
    info->planArray = std::move(plan);
    info->index = index;
    info->type = {"0", "1", "0"};
    info->adUrl = {"http://ads/0.png", "http://ads/1.mp4", "http://ads/2.png"};
    info->jumpUrl = {"http://pages/0", "http://pages/1", "http://pages/2"};
    info->advId = {"adv0", "adv1", "adv2"};
    info->title = {"广告零", "广告一", "广告二"};
    return info;
}

class CreativeSelectionTest : public ::testing::Test {
protected:
    // A failed copy is fatal here, and gtest then skips the test body.
    void SetUp() override { ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox()); }
    platform::test::TestEnvironment env;
};

TEST_F(CreativeSelectionTest, AnAbsentSlotFallsBackAndCountsNothing) {
    AdvertSlotFields fields{"old", "oldId", "旧", "old.png"};
    auto creative = CreativeSelection::take(nullptr, fields);
    EXPECT_EQ(creative.kind, Kind::Fallback);
    EXPECT_FALSE(creative.counted);
    EXPECT_EQ(fields.url, "old");
    EXPECT_TRUE(counters().empty());
}

TEST_F(CreativeSelectionTest, IndexMinusOneShowsNothingAndKeepsTheRotation) {
    // The plan has a usable entry, so only the index of -1 can lead to Nothing.
    auto info = slot({"0"}, -1);
    AdvertSlotFields fields;
    EXPECT_EQ(CreativeSelection::take(info, fields).kind, Kind::Nothing);
    EXPECT_EQ(info->index, -1);
    EXPECT_TRUE(counters().empty());
}

TEST_F(CreativeSelectionTest, ThePlanEntryAtTheIndexNamesTheCreativeAndTheRotationMovesOn) {
    // Index 1 reads plan entry "0", so position 0 is shown and the index wraps from 1 to 0 in a
    // plan of two. The next call reads "2" and the index returns to 1.
    auto info = slot({"2", "0"}, 1);
    AdvertSlotFields fields;
    auto creative = CreativeSelection::take(info, fields);
    EXPECT_EQ(creative.kind, Kind::Image);
    EXPECT_EQ(creative.address, "http://ads/0.png");
    EXPECT_EQ(fields.url, "http://pages/0");
    EXPECT_EQ(fields.advId, "adv0");
    EXPECT_EQ(fields.title, "广告零");
    EXPECT_EQ(info->index, 0);

    creative = CreativeSelection::take(info, fields);
    EXPECT_EQ(creative.address, "http://ads/2.png");
    EXPECT_EQ(info->index, 1);
    EXPECT_EQ(counters(), (std::vector<std::string>{"advView:adv0:1", "advView:adv2:1"}));
}

TEST_F(CreativeSelectionTest, FieldsAreCopiedOnlyWhereThePositionIsInsideEachList) {
    struct Case {
        const char* name;
        std::function<void(AdvertInfo&)> change;
        Kind kind;
        AdvertSlotFields fields; // starting from {"old", "oldId", "旧", "old.png"}
    };
    const std::vector<Case> cases = {
        {"video", [](AdvertInfo&) {}, Kind::Video, {"http://pages/1", "adv1", "广告一", "http://ads/1.mp4"}},
        {"short jump list",
         [](AdvertInfo& a) { a.jumpUrl.resize(1); },
         Kind::Video,
         {"old", "adv1", "广告一", "http://ads/1.mp4"}},
        {"short id and title lists",
         [](AdvertInfo& a) {
             a.advId.resize(1);
             a.title.resize(1);
         },
         Kind::Video,
         {"http://pages/1", "oldId", "旧", "http://ads/1.mp4"}},
        {"no address",
         [](AdvertInfo& a) { a.adUrl.resize(1); },
         Kind::Nothing,
         {"http://pages/1", "adv1", "广告一", "old.png"}},
        {"unknown type",
         [](AdvertInfo& a) { a.type[1] = "2"; },
         Kind::Nothing,
         {"http://pages/1", "adv1", "广告一", "old.png"}},
        {"position beyond the types",
         [](AdvertInfo& a) { a.type.resize(1); },
         Kind::Nothing,
         {"old", "oldId", "旧", "old.png"}},
        {"negative position",
         [](AdvertInfo& a) { a.planArray[0] = "-1"; },
         Kind::Nothing,
         {"old", "oldId", "旧", "old.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Plan entry 0 is "1", so each case aims at position 1, the video, until its change
        // shortens a list or alters a value.
        auto info = slot({"1", "0"}, 0);
        c.change(*info);
        AdvertSlotFields fields{"old", "oldId", "旧", "old.png"};
        auto creative = CreativeSelection::take(info, fields);
        EXPECT_EQ(creative.kind, c.kind);
        EXPECT_TRUE(creative.counted);
        EXPECT_EQ(fields.url, c.fields.url);
        EXPECT_EQ(fields.advId, c.fields.advId);
        EXPECT_EQ(fields.title, c.fields.title);
        EXPECT_EQ(fields.img, c.fields.img);
        EXPECT_EQ(creative.copiedTitle, fields.title != "旧");
        // Counted with the advert id the fields hold, shown or not, and moved on.
        EXPECT_EQ(info->index, 1);
    }
    // Four cases reach adv1; the short id list, the position beyond the types and the negative one
    // keep oldId, which makes three.
    EXPECT_EQ(counters(), (std::vector<std::string>{"advView:adv1:4", "advView:oldId:3"}));
}

} // namespace
} // namespace veltrox::test
