#include "SharedViewsFixture.h"
#include "tests/apphelp/ListFoot.h"

#include "Common/Views/AreaController.h"
#include "Common/Views/CityCell.h"
#include "Common/Views/SelectAreaController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

struct AreaRecorder : AreaDelegate {
    std::vector<std::string> codes;
    void updateAreaCode(const std::string& code) override { codes.push_back(code); }
};

// Stands in for the user service: records each profile save and answers when the test says.
struct ProfileServer {
    struct Call {
        nlohmann::json params;
        std::function<void(const nlohmann::json&)> success;
        std::function<void(const platform::Error&)> failed;
    };
    std::vector<Call> calls;
    int cancels = 0;
    std::vector<std::string> appliedToProfile;
    AreaController::ProfileService service() {
        return {[this](const nlohmann::json& params, auto success, auto failed) {
                    calls.push_back({params, std::move(success), std::move(failed)});
                },
                [this] { ++cancels; }, [this](const std::string& code) { appliedToProfile.push_back(code); }};
    }
};

class AreaControllerTest : public SharedViewsFixture {
protected:
    void SetUp() override {
        SharedViewsFixture::SetUp();
        AreaController::setProfileService(server.service());
        showNavigationRoot();
    }
    // The picker as an opener pushes it.
    std::shared_ptr<AreaController> open(const std::string& code,
                                         int64_t status = AreaController::kSaveToProfile) {
        auto picker = platform::Storyboard::named("Main")->instantiate<AreaController>("areaController");
        picker->areaCode = code;
        picker->status = status;
        picker->delegate = recorder;
        push(picker);
        return picker;
    }
    static std::string title(const std::weak_ptr<platform::Button>& button) {
        return button.lock()->currentTitle();
    }
    std::vector<std::string> titles(const std::shared_ptr<AreaController>& picker) {
        return {title(picker->province), title(picker->city), title(picker->district)};
    }
    // Taps a level button; the list screen when one opened.
    std::shared_ptr<SelectAreaController> openLevel(const std::string& level) {
        platform::Inspector::tap(platform::Inspector::findId(level));
        settle();
        return std::dynamic_pointer_cast<SelectAreaController>(navigation->topViewController());
    }
    void choose(const std::string& name) {
        ASSERT_TRUE(platform::Inspector::tapText(name)) << name;
        settle();
    }
    std::vector<std::string> checkedRows(const std::shared_ptr<SelectAreaController>& list) {
        std::vector<std::string> names;
        for (const auto& cell : list->myTableView->visibleCells()) {
            auto city = std::dynamic_pointer_cast<CityCell>(cell);
            if (!city->selectedImg.lock()->isHidden()) names.push_back(city->cityName.lock()->text());
        }
        return names;
    }

    std::shared_ptr<AreaRecorder> recorder = std::make_shared<AreaRecorder>();
    ProfileServer server;
};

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
        auto picker = open(code);
        EXPECT_EQ(titles(picker), expected) << code;
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AreaControllerTest, CityAndDistrictListsNeedTheLevelAbove) {
    auto picker = open("");
    EXPECT_FALSE(openLevel("city"));
    EXPECT_FALSE(openLevel("district"));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"请选择省份", "请选择城市"}));
    EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(AreaControllerTest, AMunicipalityFillsItsCityAndOpensTheDistrictsAtOnce) {
    auto picker = open("");
    auto provinces = openLevel("province");
    ASSERT_TRUE(provinces);
    EXPECT_EQ(provinces->title(), "选择省份");
    choose("北京");
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(titles(picker), (std::vector<std::string>{"    北京", "    北京", "    请选择区县"}));
    ASSERT_TRUE(picker->cityInfo);
    EXPECT_EQ(picker->cityInfo->cid, "1101");
    auto districts = openLevel("district");
    ASSERT_TRUE(districts);
    EXPECT_EQ(districts->title(), "选择区县");
    ASSERT_FALSE(districts->cityList.empty());
    // The municipality's own city row is left out of its districts.
    for (const auto& row : districts->cityList)
        EXPECT_NE(row.cid, "1101");
    choose("海淀区");
    EXPECT_EQ(titles(picker), (std::vector<std::string>{"    北京", "    北京", "    海淀区"}));
}

TEST_F(AreaControllerTest, AnOrdinaryProvinceAsksForACityAndResetsTheLevelsBelow) {
    auto picker = open("110105");
    openLevel("province");
    choose("广东");
    EXPECT_EQ(titles(picker), (std::vector<std::string>{"    广东", "    请选择城市", "    请选择区县"}));
    EXPECT_FALSE(picker->cityInfo);
    EXPECT_FALSE(picker->districtInfo);
    EXPECT_FALSE(openLevel("district"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请选择城市"});
    auto cities = openLevel("city");
    ASSERT_TRUE(cities);
    choose("广州市");
    auto districts = openLevel("district");
    ASSERT_TRUE(districts);
    // A city's district list holds the city's own row first, then its districts by id.
    ASSERT_GE(districts->cityList.size(), 2u);
    EXPECT_EQ(districts->cityList[0].cid, "4401");
    for (size_t i = 1; i < districts->cityList.size(); ++i)
        EXPECT_LT(districts->cityList[i - 1].cid, districts->cityList[i].cid);
}

TEST_F(AreaControllerTest, TheListChecksTheCurrentChoiceAndItsBackButtonKeepsIt) {
    auto picker = open("1101");
    auto provinces = openLevel("province");
    EXPECT_EQ(checkedRows(provinces), std::vector<std::string>{"北京"});
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack"))); // the app's back arrow
    settle();
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(titles(picker), (std::vector<std::string>{"    北京", "    北京", "    请选择区县"}));
}

TEST_F(AreaControllerTest, DelegateOnlyWithStatusOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"110105", "110105"}, {"1101", "1101"}, {"11", "11"}, {"", ""}};
    for (const auto& [start, code] : cases) {
        recorder->codes.clear();
        auto picker = open(start, AreaController::kHandOverOnly);
        picker->doSave();
        EXPECT_EQ(recorder->codes, std::vector<std::string>{code}) << start;
        settle();
        EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
    }
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(AreaControllerTest, StatusZeroSavesOnTheServerFirstAndLeavesAtOnce) {
    auto picker = open("440106");
    picker->doSave();
    auto hud = platform::Inspector::find<platform::ProgressHUD>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "加载中");
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].params, (nlohmann::json{{"areaCode", "440106"}}));
    EXPECT_TRUE(recorder->codes.empty());
    settle();
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front()); // gone already
    std::weak_ptr<AreaController> gone = picker;
    picker.reset();
    EXPECT_TRUE(gone.expired());
    server.calls[0].success("success");
    EXPECT_EQ(recorder->codes, std::vector<std::string>{"440106"});
}

TEST_F(AreaControllerTest, ARejectedOrFailedSaveKeepsTheOldAreaAndToastsTheFailure) {
    auto picker = open("11");
    picker->doSave();
    picker->doSave();
    picker.reset();
    settle();
    ASSERT_EQ(server.calls.size(), 2u);
    server.calls[0].success("fail");
    server.calls[1].failed({"ERROR DOMAIN", -1000, "用户信息更新失败"});
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"用户信息更新失败"});
}

TEST_F(AreaControllerTest, AReplyAfterTheOpenerHasGoneStillReachesTheProfile) {
    auto picker = open("11");
    picker->doSave();
    picker.reset();
    settle();
    recorder.reset(); // the profile page has gone too
    server.calls.at(0).success("success");
    settle(1);
    EXPECT_EQ(server.appliedToProfile, std::vector<std::string>{"11"}); // the profile takes it all the same
}

TEST_F(AreaControllerTest, BackCancelsPendingRequestsAndTellsNobody) {
    auto picker = open("11");
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack"))); // the bar's back arrow
    settle();
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
    EXPECT_EQ(server.cancels, 1);
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(AreaControllerTest, TheListRunsToTheFootOfTheScreen) {
    open("");
    auto provinces = openLevel("province");
    ASSERT_TRUE(provinces);
    EXPECT_TRUE(listMeetsWindowFoot(*provinces->myTableView));
}

} // namespace
} // namespace veltrox::test
