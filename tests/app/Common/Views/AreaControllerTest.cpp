/*
 * Walks the area picker from a starting code to the code it saves. An opener gives AreaController
 * a code, a status and a delegate and pushes it; a level button pushes a SelectAreaController
 * list, and choosing a row there returns to the picker with new titles. Saving either hands the
 * code straight to the delegate or sends it to the profile service first. ProfileServer keeps that
 * request unanswered until the test replies, so a test can let the picker or its opener go in
 * between. Expected lists are read through SQLiteUtil.
 */
#include "SharedViews.h"
#include "tests/apphelp/ListFoot.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/CityCell.h"
#include "Common/Views/SelectAreaController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

namespace veltrox::test {
namespace {

struct AreaRecorder : AreaDelegate {
    // Codes are collected in a list and not just the last one kept, so a second call to the
    // delegate would show.
    std::vector<std::string> codes;
    void updateAreaCode(const std::string& code) override { codes.push_back(code); }
};

// Stands in for the user service: records each profile save and answers when the test says.
struct ProfileServer {
    struct Call {
        nlohmann::json params;
        // Both callbacks are kept with the request, so a test can answer late, and can answer
        // several saves separately.
        std::function<void(const nlohmann::json&)> success;
        std::function<void(const platform::Error&)> failed;
    };
    std::vector<Call> calls;
    int cancels = 0;
    std::vector<std::string> appliedToProfile;
    // The functions capture this, so the server has to stay where it is for as long as they may be
    // called. They follow one order: send a save, cancel pending requests, apply a saved code to
    // the profile.
    AreaController::ProfileService service() {
        return {[this](const nlohmann::json& params, auto success, auto failed) {
                    calls.push_back({params, std::move(success), std::move(failed)});
                },
                [this] { ++cancels; }, [this](const std::string& code) { appliedToProfile.push_back(code); }};
    }
};

class AreaControllerTest : public testing::Test {
protected:
    SharedViews ui;

    void SetUp() override {
        // The service is set on the class and not on one picker, so each test installs its own
        // server before it opens anything.
        AreaController::setProfileService(server.service());
        ui.showNavigationRoot();
    }
    // The picker as an opener pushes it.
    std::shared_ptr<AreaController> open(const std::string& code,
                                         int64_t status = AreaController::kSaveToProfile) {
        auto picker = platform::Storyboard::named("Main")->instantiate<AreaController>("areaController");
        // Code, status and delegate are in place before the push, so the screen has them when it
        // first appears.
        picker->areaCode = code;
        picker->status = status;
        picker->delegate = recorder;
        ui.push(picker);
        return picker;
    }
    static std::string title(const std::string& level) {
        auto button = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId(level));
        // A missing button, or a view of another type, gives a text that names the level, so a
        // failed comparison says what was absent and nothing null is dereferenced.
        return button ? button->currentTitle() : "<no " + level + ">";
    }
    // The three level buttons' titles of the picker on the screen.
    static std::vector<std::string> titles() { return {title("province"), title("city"), title("district")}; }
    // The level list on the screen.
    static std::shared_ptr<platform::TableView> areaList() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("areaList"));
    }
    static std::string cityName(const platform::View& row) {
        // The search stays within the row, since the rows share the id "cityName" and a search of
        // the whole screen could find another row's label.
        auto label = std::dynamic_pointer_cast<platform::Label>(idIn(row, "cityName"));
        return label ? label->text() : "<no name>";
    }
    // The names of all the list's rows, in order (each scrolled into view to be read).
    static std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        auto table = areaList();
        if (!table) return names;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // A row out of view may have no cell to read. Scrolling without animation brings it in
            // at once, with no need to run the clock.
            table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
            auto city = table->cellForRowAtIndexPath({0, row});
            names.push_back(city ? cityName(*city) : "<no row>");
        }
        return names;
    }
    static std::vector<std::string> names(const std::vector<CityInfo>& rows) {
        std::vector<std::string> shown;
        for (const auto& row : rows)
            shown.push_back(row.showName);
        return shown;
    }
    static std::vector<CityInfo> districtsOf(const std::string& city) {
        auto& db = SQLiteUtil::sharedInstance();
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(db.openDataBase());
        auto rows = db.getLevel3CityInfo(city);
        db.closeDataBase();
        return rows;
    }
    static bool save() { return platform::Inspector::tapText("保存"); }
    // Taps a level button; the list screen when one opened.
    std::shared_ptr<SelectAreaController> openLevel(const std::string& level) {
        platform::Inspector::tap(platform::Inspector::findId(level));
        ui.settle();
        // The cast gives null when the picker is still on top, which is how the tests see that a
        // level refused to open.
        return std::dynamic_pointer_cast<SelectAreaController>(ui.navigation->topViewController());
    }
    // Returns void so that ASSERT can be used. A failed assertion leaves this helper only; the
    // calling test goes on.
    void choose(const std::string& name) {
        ASSERT_TRUE(platform::Inspector::tapText(name)) << name;
        ui.settle();
    }
    static std::vector<std::string> checkedRows() {
        std::vector<std::string> names;
        auto table = areaList();
        if (!table) return {"<no list>"};
        // Looks at the visible cells alone, so a checked row that needs scrolling to would not be
        // reported.
        for (const auto& cell : table->visibleCells())
            if (idIn(*cell, "citySelected")) names.push_back(cityName(*cell));
        return names;
    }

    std::shared_ptr<AreaRecorder> recorder = std::make_shared<AreaRecorder>();
    ProfileServer server;
};

// The length of the code says how deep it goes: two digits name a province, four a city and six a
// district, so 110105 is looked up as 11, 1101 and 110105. Codes of three or five digits fill
// nothing. Note that "11" leaves the city open, although choosing the same municipality from the
// list fills it in.
TEST_F(AreaControllerTest, FillsTheLevelsTheStartingCodeNames) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"110105", {"    北京", "    北京", "    朝阳区"}},
        {"1101", {"    北京", "    北京", "    请选择区县"}},
        {"11", {"    北京", "    请选择城市", "    请选择区县"}},
        {"110", {"    请选择省份", "    请选择城市", "    请选择区县"}},
        {"11010", {"    请选择省份", "    请选择城市", "    请选择区县"}},
        {"999999", {"    请选择省份", "    请选择城市", "    请选择区县"}}, // no such district
        {"", {"    请选择省份", "    请选择城市", "    请选择区县"}},
    };
    for (const auto& [code, expected] : cases) {
        open(code);
        EXPECT_EQ(titles(), expected) << code;
        // The picker is popped before the next one opens, so titles() finds the buttons of the
        // picker under test.
        ui.navigation->popToRootViewControllerAnimated(false);
        ui.settle();
    }
}

// The province is asked for first, then the city. Each refused tap leaves its toast and keeps the
// picker on top.
TEST_F(AreaControllerTest, CityAndDistrictListsNeedTheLevelAbove) {
    auto picker = open("");
    EXPECT_FALSE(openLevel("city"));
    EXPECT_FALSE(openLevel("district"));
    EXPECT_EQ(ui.toasts(), (std::vector<std::string>{"请选择省份", "请选择城市"}));
    EXPECT_EQ(ui.navigation->topViewController(), picker);
}

TEST_F(AreaControllerTest, AMunicipalityFillsItsCityAndOpensTheDistrictsAtOnce) {
    auto picker = open("");
    auto provinces = openLevel("province");
    ASSERT_TRUE(provinces);
    EXPECT_EQ(provinces->title(), "选择省份");
    choose("北京");
    EXPECT_EQ(ui.navigation->topViewController(), picker);
    EXPECT_EQ(titles(), (std::vector<std::string>{"    北京", "    北京", "    请选择区县"}));
    auto districts = openLevel("district");
    ASSERT_TRUE(districts);
    EXPECT_EQ(districts->title(), "选择区县");
    // The municipality's city is 1101: its districts are listed, its own city row left out of them.
    auto listed = districtsOf("1101");
    // An empty list would let the loop and the comparison below pass without proving anything.
    ASSERT_FALSE(listed.empty());
    for (const auto& row : listed)
        EXPECT_NE(row.cid, "1101");
    EXPECT_EQ(rowNames(), names(listed));
    choose("海淀区");
    EXPECT_EQ(titles(), (std::vector<std::string>{"    北京", "    北京", "    海淀区"}));

    // Saved with the municipality alone, the code is its city's.
    ui.navigation->popToRootViewControllerAnimated(false);
    ui.settle();
    // This picker starts with no code and only the province is tapped, so the saved 1101 can only
    // come from the city filled in along with it.
    open("");
    openLevel("province");
    choose("北京");
    ASSERT_TRUE(save());
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].params, (nlohmann::json{{"areaCode", "1101"}}));
}

TEST_F(AreaControllerTest, AnOrdinaryProvinceAsksForACityAndResetsTheLevelsBelow) {
    // Starting from a full Beijing code means the old city and district have to be dropped when
    // the province changes, not merely left unset.
    open("110105");
    openLevel("province");
    choose("广东");
    EXPECT_EQ(titles(), (std::vector<std::string>{"    广东", "    请选择城市", "    请选择区县"}));
    EXPECT_FALSE(openLevel("district"));
    EXPECT_EQ(ui.toasts(), std::vector<std::string>{"请选择城市"});
    auto cities = openLevel("city");
    ASSERT_TRUE(cities);
    choose("广州市");
    auto districts = openLevel("district");
    ASSERT_TRUE(districts);
    // A city's district list holds the city's own row first, then its districts by id.
    auto listed = districtsOf("4401");
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0].cid, "4401");
    // The ids are compared as text. "4401" is the beginning of "440106" and so sorts before it,
    // which lets the city's own row take part in the same ascending check.
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(listed[i - 1].cid, listed[i].cid);
    EXPECT_EQ(rowNames(), names(listed));

    // The province alone chose no city or district: saved, the code is the province's.
    ui.navigation->popToRootViewControllerAnimated(false);
    ui.settle();
    // Again a full district code to begin with: a leftover city or district would show here as
    // something other than "44".
    open("110105");
    openLevel("province");
    choose("广东");
    ASSERT_TRUE(save());
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].params, (nlohmann::json{{"areaCode", "44"}}));
}

TEST_F(AreaControllerTest, TheListChecksTheCurrentChoiceAndItsBackButtonKeepsIt) {
    auto picker = open("1101");
    ASSERT_TRUE(openLevel("province"));
    EXPECT_EQ(checkedRows(), std::vector<std::string>{"北京"});
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack"))); // the app's back arrow
    ui.settle();
    EXPECT_EQ(ui.navigation->topViewController(), picker);
    EXPECT_EQ(titles(), (std::vector<std::string>{"    北京", "    北京", "    请选择区县"}));
}

// With kHandOverOnly the delegate gets the code during the tap itself, before the clock runs, and
// no request is sent. Unchanged codes come back as they went in: "11" stays "11" and is not
// widened to the city 1101, and an empty choice is handed over as empty text.
TEST_F(AreaControllerTest, DelegateOnlyWithStatusOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"110105", "110105"}, {"1101", "1101"}, {"11", "11"}, {"", ""}};
    for (const auto& [start, code] : cases) {
        // The recorder serves all the cases, so it is emptied before each one to make the
        // comparison cover a single save.
        recorder->codes.clear();
        open(start, AreaController::kHandOverOnly);
        ASSERT_TRUE(save()) << start;
        EXPECT_EQ(recorder->codes, std::vector<std::string>{code}) << start;
        ui.settle();
        EXPECT_EQ(ui.navigation->topViewController(), ui.navigation->viewControllers().front());
    }
    EXPECT_TRUE(server.calls.empty());
}

// The order is the point here: the request goes out, the picker leaves without waiting, and the
// delegate hears of the code only when the reply arrives.
TEST_F(AreaControllerTest, StatusZeroSavesOnTheServerFirstAndLeavesAtOnce) {
    auto picker = open("440106");
    ASSERT_TRUE(save());
    auto hud = platform::Inspector::find<platform::ProgressHUD>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "加载中");
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].params, (nlohmann::json{{"areaCode", "440106"}}));
    EXPECT_TRUE(recorder->codes.empty());
    ui.settle();
    EXPECT_EQ(ui.navigation->topViewController(), ui.navigation->viewControllers().front()); // gone already
    std::weak_ptr<AreaController> gone = picker;
    picker.reset();
    // The server still holds both callbacks at this moment, so the expiry shows that they do not
    // keep the picker alive. The reply must therefore work without it.
    EXPECT_TRUE(gone.expired());
    server.calls[0].success("success");
    EXPECT_EQ(recorder->codes, std::vector<std::string>{"440106"});
}

TEST_F(AreaControllerTest, ARejectedOrFailedSaveKeepsTheOldAreaAndToastsTheFailure) {
    // Two saves, the picker opened again for the second.
    for (int round = 0; round < 2; ++round) {
        open("11");
        ASSERT_TRUE(save()) << round;
        ui.settle();
    }
    ASSERT_EQ(server.calls.size(), 2u);
    // Two ways to fail: the first save is answered with something other than "success", the second
    // ends in an error. Neither may reach the delegate, and a single toast, carrying the error's
    // own text, is expected for the two.
    server.calls[0].success("fail");
    server.calls[1].failed({"ERROR DOMAIN", -1000, "用户信息更新失败"});
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_EQ(ui.toasts(), std::vector<std::string>{"用户信息更新失败"});
}

TEST_F(AreaControllerTest, AReplyAfterTheOpenerHasGoneStillReachesTheProfile) {
    open("11");
    ASSERT_TRUE(save());
    ui.settle();
    recorder.reset(); // the profile page has gone too
    server.calls.at(0).success("success");
    ui.settle(1);
    // The service's third function takes the code on its own path, so the profile is updated even
    // though no delegate is left to tell.
    EXPECT_EQ(server.appliedToProfile, std::vector<std::string>{"11"}); // the profile takes it all the same
}

// Leaving by the back arrow calls the service's cancel function once. No save was made, so neither
// the server nor the delegate may have received a code.
TEST_F(AreaControllerTest, BackCancelsPendingRequestsAndTellsNobody) {
    open("11");
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack"))); // the bar's back arrow
    ui.settle();
    EXPECT_EQ(ui.navigation->topViewController(), ui.navigation->viewControllers().front());
    EXPECT_EQ(server.cancels, 1);
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(AreaControllerTest, TheListRunsToTheFootOfTheScreen) {
    open("");
    ASSERT_TRUE(openLevel("province"));
    auto list = areaList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(listMeetsWindowFoot(*list));
}

} // namespace
} // namespace veltrox::test
