#include "Account/FeedbackController.h"
#include "Account/FeedbackDraft.h"
#include "platform/device/ImagePicker.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"
#include "tests/app/Account/FeedbackRig.h"
#include "tests/support/ScreenPixels.h"

namespace veltrox::test {
namespace {

using platform::Color;
using platform::ControlState;
using platform::Files;
using platform::Inspector;
using platform::SimulatedImagePicker;

class FeedbackForm : public testing::Test {
protected:
    FeedbackRig rig;

    // The list would ask the server for its items; a plain screen stands in for it here.
    FeedbackForm() {
        platform::Storyboard::named("Main")->registerScene("feedbackListController",
                                                           [] { return platform::ViewController::create(); });
    }
    void open() {
        form = FeedbackController::create();
        rig.show(form);
    }
    // Leaves the form and opens a fresh one (a new visit).
    void reopen() {
        rig.nav->popViewControllerAnimated(false);
        rig.env.advance(1.0);
        open();
    }
    // An album photo picked into the empty slot `slot`.
    bool pickAlbum(int slot, const std::string& url) {
        if (!Inspector::tap(slotButton(slot))) return false;
        if (!Inspector::tapText("从手机相册选择")) return false;
        rig.env.advance(1.0);
        bool picked = SimulatedImagePicker::pickPhoto(url);
        rig.env.advance(1.0);
        return picked;
    }
    void deleteSlot(int slot) {
        ASSERT_TRUE(Inspector::tap(slotButton(slot)));
        ASSERT_EQ(rig.alertMessage(), "是否删除这张图片？");
        ASSERT_TRUE(Inspector::tapText("删除"));
        rig.env.advance(1.0);
    }
    // The photo slot `slot` (0..2) as shown; nullptr while hidden.
    static std::shared_ptr<platform::Button> slotButton(int slot) {
        return std::dynamic_pointer_cast<platform::Button>(
            Inspector::findId("imgBtn" + std::to_string(slot + 1)));
    }
    std::shared_ptr<platform::Image> shown(int slot) const {
        auto button = slotButton(slot);
        return button ? button->backgroundImage(ControlState::Normal) : nullptr;
    }
    bool draftFile(const std::string& name) const { return Files::exists(rig.caches() + "/" + name); }

    std::shared_ptr<FeedbackController> form;
    std::string red = platform::SimulatedPhotoLibrary::addPhoto(rig.photo(Color::rgb(255, 0, 0)));
    std::string green = platform::SimulatedPhotoLibrary::addPhoto(rig.photo(Color::rgb(0, 255, 0)));
    std::string blue = platform::SimulatedPhotoLibrary::addPhoto(rig.photo(Color::rgb(0, 0, 255)));
};

TEST_F(FeedbackForm, TextStopsAtFiveHundredUnitsAndAPastePastItIsRefusedWhole) {
    open();
    auto text = form->feedbackTxt();
    EXPECT_TRUE(Inspector::paste(text, std::string(498, 'a')));
    EXPECT_FALSE(Inspector::paste(text, "bcd")); // 501: nothing of it goes in
    EXPECT_EQ(platform::Text::utf16Length(text->text()), 498u);
    EXPECT_EQ(Inspector::type(text, "bcd"), 2);
    EXPECT_EQ(text->text(), std::string(498, 'a') + "bc");
    // A character outside the basic plane counts two units.
    EXPECT_TRUE(Inspector::deleteBackward());
    EXPECT_FALSE(Inspector::paste(text, "😀"));
    EXPECT_TRUE(Inspector::deleteBackward());
    EXPECT_TRUE(Inspector::paste(text, "😀"));
}

TEST_F(FeedbackForm, SpacesOnlyAreRefusedLineBreaksAreSent) {
    std::vector<FeedbackController::Upload> sent;
    FeedbackController::setUploader([&](const auto& upload, auto, auto) { sent.push_back(upload); });
    open();
    form->feedbackTxt()->setText(" \t\u3000 ");
    form->doCommit();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"请输入意见反馈内容"});
    form->feedbackTxt()->setText("\n\n");
    form->doCommit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].content, "\n\n");
    FeedbackController::setUploader({});
}

TEST_F(FeedbackForm, UploadCarriesTrimmedTextAndJpegOfEachFilledSlot) {
    std::vector<FeedbackController::Upload> sent;
    std::function<void()> succeed;
    FeedbackController::setUploader([&](const auto& upload, auto success, auto) {
        sent.push_back(upload);
        succeed = success;
    });
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    form->feedbackTxt()->setText("  站台信号差 ");
    form->doCommit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].content, "站台信号差");
    ASSERT_EQ(sent[0].images.size(), 3u);
    auto img1 = platform::Image::fromData(std::span<const uint8_t>(sent[0].images.at("img1")));
    ASSERT_TRUE(img1.ok());
    EXPECT_GT(img1.value()->pixelAt(2, 2).red, 0.9);
    EXPECT_FALSE(sent[0].images.at("img2").empty());
    EXPECT_TRUE(sent[0].images.at("img3").empty());
    EXPECT_TRUE(Inspector::findText("加载中"));

    succeed();
    rig.env.advance(1.0);
    ASSERT_EQ(rig.alertMessage(), "意见已提交，请耐心等待回复");
    ASSERT_TRUE(Inspector::tapText("确定"));
    rig.env.advance(1.0);
    EXPECT_TRUE(form->feedbackTxt()->text().empty());
    EXPECT_FALSE(form->image(0));
    EXPECT_FALSE(slotButton(1));
    EXPECT_TRUE(form->imgUrls().empty());
    EXPECT_EQ(rig.nav->topViewController()->sceneIdentifier(), "feedbackListController");
    FeedbackController::setUploader({});
}

TEST_F(FeedbackForm, FailedUploadToastsAndKeepsTheForm) {
    FeedbackController::setUploader([&](const auto&, auto, auto failure) {
        failure(platform::Error{"UserService", 1, "网络连接失败"});
    });
    open();
    form->feedbackTxt()->setText("有问题");
    form->doCommit();
    rig.env.advance(1.0);
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"网络连接失败"});
    EXPECT_EQ(form->feedbackTxt()->text(), "有问题");
    FeedbackController::setUploader({});
}

TEST_F(FeedbackForm, SameAlbumPhotoTwiceIsRefusedAndThePickerStaysOpen) {
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    EXPECT_TRUE(slotButton(1));
    ASSERT_TRUE(pickAlbum(1, red));
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"该照片已存在"});
    EXPECT_TRUE(SimulatedImagePicker::current());
    EXPECT_FALSE(form->image(1));
    EXPECT_EQ(form->imgUrls(), std::vector<std::string>{red});
    ASSERT_TRUE(SimulatedImagePicker::cancel());
    rig.env.advance(1.0);
    // Camera photos have no key: two of them fill two slots.
    SimulatedImagePicker::setCameraAvailable(true);
    ASSERT_TRUE(Inspector::tap(slotButton(1)));
    ASSERT_TRUE(Inspector::tapText("拍照"));
    rig.env.advance(1.0);
    ASSERT_TRUE(SimulatedImagePicker::takePhoto(rig.photo(Color::white())));
    rig.env.advance(1.0);
    ASSERT_TRUE(Inspector::tap(slotButton(2)));
    ASSERT_TRUE(Inspector::tapText("拍照"));
    rig.env.advance(1.0);
    ASSERT_TRUE(SimulatedImagePicker::takePhoto(rig.photo(Color::black())));
    rig.env.advance(1.0);
    EXPECT_TRUE(form->image(1));
    EXPECT_TRUE(form->image(2));
    EXPECT_EQ(form->imgUrls(), (std::vector<std::string>{red, "", ""}));
}

TEST_F(FeedbackForm, DeletingAPhotoShiftsTheLaterOnesUp) {
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    ASSERT_TRUE(pickAlbum(2, blue));
    auto second = form->image(1), third = form->image(2);
    deleteSlot(0);
    EXPECT_EQ(shown(0), second);
    EXPECT_EQ(shown(1), third);
    EXPECT_FALSE(shown(2));
    ASSERT_TRUE(slotButton(2));
    EXPECT_EQ(slotButton(2)->image(ControlState::Normal), platform::Image::named("feedback_add_img"));
    EXPECT_EQ(form->imgUrls(), (std::vector<std::string>{green, blue}));

    deleteSlot(1);
    EXPECT_EQ(shown(0), second);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(slotButton(1));
    EXPECT_FALSE(slotButton(2));
    EXPECT_EQ(form->imgUrls(), std::vector<std::string>{green});
}

TEST_F(FeedbackForm, DraftSurvivesLeavingAndReopening) {
    open();
    EXPECT_FALSE(form->inputTips()->isHidden());
    EXPECT_FALSE(slotButton(1));
    form->feedbackTxt()->setText("换乘站连不上");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    form->doSave();
    rig.env.advance(1.0);
    EXPECT_NE(rig.nav->topViewController(), form);
    for (auto name : {"content.txt", "tmpImg1.png", "tmpImg2.png", "tmpImgUrl.plist"})
        EXPECT_TRUE(draftFile(name)) << name;
    EXPECT_FALSE(draftFile("tmpImg3.png"));

    reopen();
    EXPECT_EQ(form->feedbackTxt()->text(), "换乘站连不上");
    EXPECT_TRUE(form->inputTips()->isHidden());
    ASSERT_TRUE(form->image(0));
    ASSERT_TRUE(form->image(1));
    EXPECT_GT(form->image(1)->pixelAt(1, 1).green, 0.9);
    EXPECT_FALSE(form->image(2));
    EXPECT_TRUE(slotButton(2));
    EXPECT_EQ(form->imgUrls(), (std::vector<std::string>{red, green}));
    // A restored key still refuses the same photo.
    ASSERT_TRUE(pickAlbum(2, green));
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"该照片已存在"});
}

TEST_F(FeedbackForm, DeletingAPhotoRewritesTheDraftWithoutItAndKeepsTheText) {
    open();
    form->feedbackTxt()->setText("草稿");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    form->doSave();
    rig.env.advance(1.0);
    reopen();
    deleteSlot(0);
    EXPECT_FALSE(draftFile("tmpImg2.png"));

    reopen();
    EXPECT_EQ(form->feedbackTxt()->text(), "草稿");
    ASSERT_TRUE(form->image(0));
    EXPECT_GT(form->image(0)->pixelAt(1, 1).green, 0.9);
    EXPECT_FALSE(form->image(1));
    EXPECT_EQ(form->imgUrls(), std::vector<std::string>{green});
}

TEST_F(FeedbackForm, ClearedTextAndEmptiedSlotsDoNotComeBack) {
    open();
    form->feedbackTxt()->setText("换乘站连不上");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    form->doSave();
    rig.env.advance(1.0);

    reopen();
    form->feedbackTxt()->setText("");
    form->doSave();
    rig.env.advance(1.0);
    reopen();
    EXPECT_EQ(form->feedbackTxt()->text(), "");
    EXPECT_FALSE(draftFile("content.txt"));
    ASSERT_TRUE(form->image(1)) << "the photos stay";

    // A draft saved with fewer photos than the one on disk leaves no stale photo behind.
    auto draft = FeedbackDraft::load();
    draft.images[1] = nullptr;
    draft.imgUrls.reset();
    ASSERT_TRUE(draft.save().ok());
    EXPECT_FALSE(draftFile("tmpImg2.png"));
    EXPECT_FALSE(draftFile("tmpImgUrl.plist"));
    EXPECT_TRUE(draftFile("tmpImg1.png"));
}

TEST_F(FeedbackForm, ADraftChangedBehindTheAppsBackOpensWithinTheFormsLimits) {
    // A text far past the form's limit, a photo past the image pixel limit beside a good one, and a
    // key list longer than the slots.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "站";
    ASSERT_TRUE(Files::writeAtomically(rig.caches() + "/content.txt", std::string_view(text)).ok());
    auto huge = rig.photo(Color::rgb(0, 0, 255), 4097, 4097)->pngData();
    ASSERT_TRUE(huge.ok());
    ASSERT_TRUE(Files::writeAtomically(rig.caches() + "/tmpImg1.png", huge.value()).ok());
    ASSERT_TRUE(Files::writeAtomically(rig.caches() + "/tmpImg2.png",
                                       rig.photo(Color::rgb(0, 255, 0))->pngData().value())
                    .ok());
    platform::PlistValue::Array keys;
    for (int i = 0; i < 1000; ++i)
        keys.emplace_back("key" + std::to_string(i));
    ASSERT_TRUE(
        platform::PropertyList::writeFile(rig.caches() + "/tmpImgUrl.plist", platform::PlistValue(keys))
            .ok());

    open();
    EXPECT_EQ(platform::Text::utf16Length(form->feedbackTxt()->text()), FeedbackController::kMaxLength);
    EXPECT_FALSE(form->image(0));
    ASSERT_TRUE(form->image(1));
    EXPECT_EQ(form->imgUrls().size(), 3u);
}

TEST_F(FeedbackForm, EmptyTextWritesNoTextFileAndAFailedTextWriteIsToasted) {
    open();
    form->doSave();
    rig.env.advance(1.0);
    EXPECT_FALSE(draftFile("content.txt"));
    EXPECT_TRUE(rig.toasts().empty());

    open();
    form->feedbackTxt()->setText("写不进去");
    ASSERT_TRUE(pickAlbum(0, red));
    Files::setBeforeRenameHookForTesting([](const std::string& path) -> platform::Result<void> {
        if (path.ends_with("content.txt")) return platform::Error{"Files", 28, "No space left on device"};
        return {};
    });
    form->doSave();
    Files::setBeforeRenameHookForTesting({});
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"缓存出错，请稍候再试"});
    rig.env.advance(1.0);
    EXPECT_NE(rig.nav->topViewController(), form); // the form still closes
    EXPECT_FALSE(draftFile("content.txt"));
    EXPECT_TRUE(draftFile("tmpImg1.png"));
}

TEST_F(FeedbackForm, ListDotFollowsTheReplyFlagAndOpeningClearsTheSettingsFlag) {
    auto& defaults = platform::UserDefaults::standard();
    struct Case {
        std::optional<std::string> flag;
        bool dot;
    };
    for (const auto& c : {Case{"1", true}, Case{"0", false}, Case{std::nullopt, false}}) {
        if (c.flag)
            defaults.setString("f_l_flg", *c.flag);
        else
            defaults.removeObject("f_l_flg");
        defaults.setString("s_f_flg", "1");
        open();
        EXPECT_EQ(Inspector::findId("listDot") != nullptr, c.dot) << c.flag.value_or("(none)");
        EXPECT_EQ(defaults.stringForKey("s_f_flg"), "0");
        rig.nav->popViewControllerAnimated(false);
        rig.env.advance(1.0);
    }
}

TEST_F(FeedbackForm, StatusBarIsDarkOnTheFormAndLightOnceItGoes) {
    auto& app = platform::Application::shared();
    app.setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
    open();
    EXPECT_EQ(app.statusBarStyle(), platform::StatusBarStyle::Default);
    rig.nav->popViewControllerAnimated(false);
    rig.env.advance(1.0);
    EXPECT_EQ(app.statusBarStyle(), platform::StatusBarStyle::LightContent);
}

TEST_F(FeedbackForm, BackButtonCancelsPendingRequestsAndLeavesWithoutSaving) {
    int cancelled = 0;
    FeedbackController::setCancelRequests([&] { ++cancelled; });
    open();
    form->feedbackTxt()->setText("没有保存的意见");
    auto left = rig.nav->navigationBar()->leftViews();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(Inspector::tap(left[0]));
    rig.env.advance(1.0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_NE(rig.nav->topViewController(), form);
    EXPECT_FALSE(draftFile("content.txt"));
}

// Each button's title is drawn in a colour that stands out from what lies under it, and the album
// opened from the form shows its "取消" on a bar of its own.
TEST_F(FeedbackForm, TheButtonsAndTheAlbumsCancelAreReadable) {
    open();
    rig.env.advance(1.0);
    struct Case {
        const char* title;
        Color text;
        Color face; // what most of the button shows around its title
    };
    const Case cases[] = {
        {"提交", Color::white(), Color::rgb(57, 180, 74)},
        {"保存草稿", Color::rgb(51, 51, 51), Color::white()},
        {"我的反馈", Color::rgb(57, 180, 74), Color::white()},
    };
    platform::test::ScreenPixels screen;
    for (const Case& c : cases) {
        auto button = Inspector::findText(c.title);
        ASSERT_TRUE(button) << c.title;
        platform::Rect rect = button->convertRect_toView(button->bounds(), nullptr);
        EXPECT_GT(screen.count(rect, c.text, 0.15), 20) << c.title << ": its title is drawn";
        EXPECT_GT(screen.count(rect, c.face, 0.06), rect.size.width * rect.size.height / 2) << c.title;
    }

    ASSERT_TRUE(Inspector::tap(slotButton(0)));
    ASSERT_TRUE(Inspector::tapText("从手机相册选择"));
    rig.env.advance(1.0);
    auto cancel = Inspector::findText("取消");
    ASSERT_TRUE(cancel);
    platform::Rect rect = cancel->convertRect_toView(cancel->bounds(), nullptr);
    platform::test::ScreenPixels album;
    // The white title on a dark bar.
    EXPECT_GT(album.count(rect, Color::white(), 0.15), 20);
    EXPECT_GT(album.count(rect, Color::rgb(40, 40, 40), 0.1), rect.size.width * rect.size.height / 2);
    ASSERT_TRUE(Inspector::tapText("取消"));
    rig.env.advance(1.0);
    EXPECT_FALSE(SimulatedImagePicker::current());
}

} // namespace
} // namespace veltrox::test
