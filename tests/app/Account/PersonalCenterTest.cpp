/*
 * Checks the personal profile page: the text each row derives from the profile, the upload of a
 * head photo, and the choice of a residence. The tests fill app.profile, show the page on it, act
 * through the inspector and then look at the screen, the profile and the requests the peer
 * received. Time moves when a test advances it, so steps that open or close a screen are followed
 * by half a second.
 */
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"

#include "Account/PersonalCenterController.h"
#include "Account/ProfileRows.h"
#include "Common/Views/AreaController.h"

#include "platform/device/ImagePicker.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace veltrox::test {
namespace {

// Keeps the images in the order they arrive, so a test can tell no call from one call. A null
// image is recorded too, which is why the upload test checks the entry as well as the count.
class RecordingDelegate : public PersonalCenterControllerDelegate {
public:
    void updateHeadImg(std::shared_ptr<platform::Image> image) override {
        images.push_back(std::move(image));
    }
    std::vector<std::shared_ptr<platform::Image>> images;
};

class PersonalCenterTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    std::shared_ptr<PersonalCenterController> showProfile() {
        app.showInTab(platform::ViewController::create());
        page = PersonalCenterController::create();
        // Profile and delegate are set before the push puts the page on the screen.
        page->userInfo = app.profile;
        page->delegate = recorder;
        app.push(page);
        return page;
    }
    static std::shared_ptr<platform::TableView> rows() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("profileRows"));
    }
    static std::shared_ptr<platform::ImageView> head() {
        return std::dynamic_pointer_cast<platform::ImageView>(platform::Inspector::findId("headImg"));
    }
    // Returns marker texts instead of asserting, since gtest's ASSERT macros need a void function.
    // A missing page or row then fails the caller's comparison with a readable reason.
    std::string value(int row) {
        auto table = rows();
        if (!table) return "<no page>";
        auto cell = table->cellForRowAtIndexPath({0, row});
        if (!cell) return "<no row>";
        // What the row shows beside its title.
        auto texts = textsIn(*cell);
        // Erasing by key leaves just the value, so a value equal to its row's title would read as
        // empty.
        texts.erase(ProfileRows::title(size_t(row)));
        return texts.empty() ? "" : texts.size() == 1 ? *texts.begin() : "<several values>";
    }
    // The user taps the head, takes `image` with the camera and keeps the crop as it stands.
    void uploadHead(const std::shared_ptr<platform::Image>& image) {
        platform::SimulatedImagePicker::setCameraAvailable(true);
        // A failed ASSERT leaves this helper but not the calling test, so callers still check the
        // outcome themselves.
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("headArea")));
        ASSERT_TRUE(platform::Inspector::tapText("拍照"));
        app.advanceHalfSecond();
        ASSERT_TRUE(platform::SimulatedImagePicker::takePhoto(image));
        app.advanceHalfSecond();
        ASSERT_TRUE(platform::Inspector::tapText("选取"));
        // This waits for the request to reach the peer; the page has the answer only after the
        // idle run that follows.
        EXPECT_TRUE(app.waitFor([this] { return !app.peer.requests("IF00021008").empty(); }));
        EXPECT_TRUE(app.env.runUntilIdle()); // the answer
        app.advanceHalfSecond();
    }
    AppUnderTest app;
    std::shared_ptr<PersonalCenterController> page;
    std::shared_ptr<RecordingDelegate> recorder = std::make_shared<RecordingDelegate>();
};

// The code's length picks the level: 2 for a province, 4 for a city, 6 for a district. For 440106
// the province 广东 is left out, while 419001 has 河南 before its own name. A wrong length or an
// unknown code gives an empty text.
TEST_F(PersonalCenterTest, AreaTextFromCodesOfTwoFourAndSixCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"44", "广东"},             // a province: its own name
        {"4401", "广州市"},         // a city: its own name
        {"440106", "广州市天河区"}, // a district: its city's name directly before its own
        {"110101", "北京东城区"},   // a municipality's grouping row shows the place it groups
        {"1101", "北京"},
        {"500230", "重庆丰都县"},
        {"419001", "河南济源市"},
        {"44010", ""}, // no level has 5 characters
        {"", ""},
        {"999999", ""}, // not in the table
    };
    for (auto [code, text] : cases)
        EXPECT_EQ(ProfileRows::areaText(code), text) << code;
}

TEST_F(PersonalCenterTest, EachRowsTitleAndTheValueItTakesFromTheProfile) {
    // The fields are filled by position. The address 人民路1号 stands right before the area code 4401,
    // so mixing up the two would show in the residence row.
    const UserInfo info{"http://h/head.jpg", "小明",      "1990-05-01", "男",
                        "IT/互联网",         "人民路1号", "4401",       "初入职场"};
    struct Case {
        size_t row;
        const char* title;
        const char* value;
    };
    // The last case asks for the row one past the end, which must give empty texts and not read
    // out of range.
    const Case cases[] = {
        {ProfileRows::kNickname, "昵称", "小明"},
        {ProfileRows::kBirthday, "生日", "1990-05-01"},
        {ProfileRows::kSex, "性别", "男"},
        {ProfileRows::kCareer, "职业", "IT/互联网"},
        {ProfileRows::kResidence, "现居地", "广州市"}, // the code's region, not the address
        {ProfileRows::kStep, "人生阶段", "初入职场"},
        {ProfileRows::kCount, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ProfileRows::title(c.row), c.title) << c.row;
        EXPECT_EQ(ProfileRows::value(info, c.row), c.value) << c.row;
    }
    // An empty profile has no area code, and the residence is then empty as well.
    EXPECT_EQ(ProfileRows::value(UserInfo{}, ProfileRows::kResidence), "");
}

TEST_F(PersonalCenterTest, RowsShowTheSharedProfile) {
    *app.profile = UserInfo{"", "小明", "1990-05-01", "男", "IT/互联网", "", "440106", "初入职场"};
    showProfile();
    // The order is that of the rows on the screen, 0 to 5. Row 4 shows the region's name for
    // 440106.
    const char* expected[] = {"小明", "1990-05-01", "男", "IT/互联网", "广州市天河区", "初入职场"};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(value(row), expected[row]) << row;
}

TEST_F(PersonalCenterTest, HeadUploadShowsThePhotoAndTellsTheDiscoverTab) {
    showProfile();
    ASSERT_TRUE(head());
    // Kept so that the last check can prove the picture changed.
    auto before = head()->currentImage();
    auto photo = platform::Image::named("about_logo");
    uploadHead(photo);
    auto requests = app.peer.requests("IF00021008");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().body, nlohmann::json::object()); // the photo travels alone
    EXPECT_EQ(requests.back().parts.size(), 2u);
    ASSERT_EQ(recorder->images.size(), 1u);
    ASSERT_TRUE(recorder->images[0]);
    // The square the crop kept of the photo shows as the head and goes to the discover tab.
    EXPECT_EQ(recorder->images[0]->size(), photo->size());
    ASSERT_TRUE(head());
    // The head shows the very image object that the delegate received, not an equal one.
    EXPECT_EQ(head()->currentImage(), recorder->images[0]);
    EXPECT_EQ(app.profile->headUrl, ""); // the address comes with the next profile fetch
    EXPECT_NE(before, recorder->images[0]);
}

TEST_F(PersonalCenterTest, FailedHeadUploadKeepsTheOldPhotoAndSaysWhy) {
    // Scripted before the upload, so that the peer turns down the request when it comes. The
    // rejection's text is what the page must show at the end.
    app.peer.script("IF00021008", peer::Script::rejection("1", "图片过大"));
    showProfile();
    ASSERT_TRUE(head());
    auto before = head()->currentImage();
    uploadHead(platform::Image::named("about_logo"));
    ASSERT_TRUE(head());
    EXPECT_EQ(head()->currentImage(), before);
    EXPECT_TRUE(recorder->images.empty());
    EXPECT_TRUE(app.shows("图片过大"));
}

TEST_F(PersonalCenterTest, ResidenceRowOpensTheAreaPickerOnTheProfilesCode) {
    app.profile->areaCode = "440106";
    showProfile();
    ASSERT_TRUE(rows());
    // Row 4 is the residence, as in the list of expected values above.
    ASSERT_TRUE(pressRow(*rows(), {0, 4}));
    app.advanceHalfSecond();
    auto picker = std::dynamic_pointer_cast<AreaController>(app.nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->areaCode, "440106");
    EXPECT_EQ(picker->status, AreaController::kSaveToProfile);
    // The picker's delegate is a weak pointer, so it has to be locked before it can be compared
    // with the page.
    EXPECT_EQ(picker->delegate.lock(), page);
}

TEST_F(PersonalCenterTest, SavedAreaCodeIsStoredInTheSharedProfile) {
    showProfile();
    ASSERT_TRUE(rows());
    ASSERT_TRUE(pressRow(*rows(), {0, int(ProfileRows::kResidence)}));
    app.advanceHalfSecond();
    // Province first, then city; no district is picked, so the saved code stops at four
    // characters, 4401.
    for (auto [level, name] : {std::pair{"province", "广东"}, std::pair{"city", "广州市"}}) {
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId(level))) << level;
        app.advanceHalfSecond();
        ASSERT_TRUE(platform::Inspector::tapText(name)) << name;
        app.advanceHalfSecond();
    }
    // Head uploads use the same request code, so the test waits for one more than the count so
    // far.
    const size_t saves = app.requestCount("IF00021008");
    ASSERT_TRUE(platform::Inspector::tapText("保存"));
    ASSERT_TRUE(app.waitForRequests("IF00021008", saves + 1));
    EXPECT_EQ(app.peer.requests("IF00021008").back().body, (nlohmann::json{{"areaCode", "4401"}}));
    // The request's arrival does not mean its answer was handled, so the change of the profile is
    // awaited separately.
    ASSERT_TRUE(app.waitFor([&] { return app.profile->areaCode == "4401"; }));
    app.advanceHalfSecond();
    EXPECT_FALSE(app.shows("发生错误!"));
    EXPECT_EQ(app.nav->topViewController(), page);
    // The app delegate still holds the same profile object: the save changes it in place, and
    // others who share it see the new code.
    EXPECT_EQ(app.delegate->userInfo, app.profile);
    EXPECT_EQ(value(4), "广州市");
}

} // namespace
} // namespace veltrox::test
