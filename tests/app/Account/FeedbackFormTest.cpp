#include "tests/apphelp/AppUnderTest.h"

#include "Account/FeedbackController.h"
#include "Account/FeedbackDraft.h"
#include "platform/device/ImagePicker.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageBounds.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"
#include "tests/app/Account/FeedbackRig.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SolidPng.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace veltrox::test {
namespace {

using platform::Color;
using platform::ControlState;
using platform::Files;
using platform::Inspector;
using platform::SimulatedImagePicker;

// The form on a logged-on app: what it uploads reaches the local peer.
class FeedbackForm : public testing::Test {
protected:
    AppUnderTest app;

    // The list would ask the server for its items; a plain screen stands in for it here.
    FeedbackForm() {
        platform::Storyboard::named("Main")->registerScene("feedbackListController",
                                                           [] { return platform::ViewController::create(); });
    }
    void SetUp() override {
        app.start();
        ASSERT_TRUE(Files::createDirectories(caches()).ok());
        app.showInTab(platform::ViewController::create());
    }
    void open() {
        // As the app opens it: over the tab bar.
        form = std::dynamic_pointer_cast<FeedbackController>(
            platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(
                "feedbackController"));
        ASSERT_TRUE(form);
        app.nav->pushViewController(form, false);
        app.env.advance(1.0);
    }
    // Leaves the form and opens a fresh one (a new visit).
    void reopen() {
        app.nav->popViewControllerAnimated(false);
        app.env.advance(1.0);
        open();
    }
    // The form's text as shown, and typing into it as a user does: `text` replaces what it holds.
    static std::shared_ptr<platform::TextView> input() {
        return std::dynamic_pointer_cast<platform::TextView>(Inspector::findId("feedbackInput"));
    }
    static std::string text() {
        auto view = input();
        return view ? view->text() : "<no text view>";
    }
    static void write(const std::string& text) {
        auto view = input();
        ASSERT_TRUE(view);
        Inspector::type(view, ""); // the view takes the keyboard
        while (!view->text().empty())
            ASSERT_TRUE(Inspector::deleteBackward());
        Inspector::type(view, text);
        EXPECT_EQ(view->text(), text);
    }
    static bool tipShown() { return Inspector::findText(kTip) != nullptr; }
    // The form's buttons, pressed by their titles.
    void commit() { ASSERT_TRUE(Inspector::tapText("提交")); }
    void saveDraft() {
        ASSERT_TRUE(Inspector::tapText("保存草稿"));
        app.env.advance(1.0);
    }
    std::vector<std::string> toasts() const { return FeedbackRig::toastsOn(*app.window); }
    // An album photo picked into the empty slot `slot`.
    bool pickAlbum(int slot, const std::string& url) {
        if (!Inspector::tap(slotButton(slot))) return false;
        if (!Inspector::tapText("从手机相册选择")) return false;
        app.env.advance(1.0);
        bool picked = SimulatedImagePicker::pickPhoto(url);
        app.env.advance(1.0);
        return picked;
    }
    // An album photo the form refuses as one it holds already; the picker closed again.
    void refused(int slot, const std::string& url) {
        app.env.advance(3.0); // earlier toasts go
        ASSERT_TRUE(pickAlbum(slot, url));
        EXPECT_EQ(toasts(), std::vector<std::string>{"该照片已存在"}) << url;
        EXPECT_TRUE(SimulatedImagePicker::current()) << "the picker stays open";
        EXPECT_FALSE(shown(slot));
        ASSERT_TRUE(SimulatedImagePicker::cancel());
        app.env.advance(1.0);
    }
    void deleteSlot(int slot) {
        ASSERT_TRUE(Inspector::tap(slotButton(slot)));
        ASSERT_EQ(FeedbackRig::alertMessage(), "是否删除这张图片？");
        ASSERT_TRUE(Inspector::tapText("删除"));
        app.env.advance(1.0);
    }
    // The photo slot `slot` (0..2) as shown; nullptr while hidden.
    static std::shared_ptr<platform::Button> slotButton(int slot) {
        return std::dynamic_pointer_cast<platform::Button>(
            Inspector::findId("imgBtn" + std::to_string(slot + 1)));
    }
    static std::shared_ptr<platform::Image> shown(int slot) {
        auto button = slotButton(slot);
        if (!button) return nullptr;
        for (const auto& view : button->subviews())
            if (auto photo = std::dynamic_pointer_cast<platform::ImageView>(view)) return photo->image();
        return nullptr;
    }
    std::string caches() const { return app.env.sandbox().caches(); }
    bool draftFile(const std::string& name) const { return Files::exists(caches() + "/" + name); }
    // The album keys of the draft on disk, as the form wrote them.
    std::vector<std::string> draftKeys() const {
        std::vector<std::string> keys;
        auto list = platform::PropertyList::readFile(caches() + "/tmpImgUrl.plist");
        if (!list.ok() || !list.value().array()) return {"<no key list>"};
        for (const auto& key : *list.value().array())
            keys.push_back(key.string() ? *key.string() : "<not text>");
        return keys;
    }
    // The upload the peer received last: its text and its picture parts ("0".."2") as images.
    nlohmann::json uploadedBody() const { return app.lastBody("IF00021011"); }
    std::shared_ptr<platform::Image> uploadedPicture(const std::string& part) const {
        auto sent = app.peer.requests("IF00021011");
        if (sent.empty()) return nullptr;
        const peer::MultipartPart* picture = sent.back().part(part);
        if (!picture) return nullptr;
        auto image = platform::Image::fromData(std::string_view(picture->bytes));
        return image.ok() ? image.value() : nullptr;
    }

    static constexpr const char* kTip = "请输入您的意见或建议（500字以内）";
    std::shared_ptr<FeedbackController> form;
    std::string red = platform::SimulatedPhotoLibrary::addPhoto(FeedbackRig::photo(Color::rgb(255, 0, 0)));
    std::string green = platform::SimulatedPhotoLibrary::addPhoto(FeedbackRig::photo(Color::rgb(0, 255, 0)));
    std::string blue = platform::SimulatedPhotoLibrary::addPhoto(FeedbackRig::photo(Color::rgb(0, 0, 255)));
};

// A 4:3 photo keeps its proportions in the album's square thumbnail and in the form's square slot:
// it fills the square and what overflows is cut, so the black square in its middle stays square.
TEST_F(FeedbackForm, APhotoKeepsItsProportionsInThePickerAndInItsSlot) {
    const std::string wide = platform::SimulatedPhotoLibrary::addPhoto(FeedbackRig::squareOnWidePhoto());
    open();
    auto blackShape = [](const std::shared_ptr<platform::View>& square) {
        EXPECT_TRUE(square);
        if (!square) return platform::Rect{};
        const auto box = square->convertRect_toView(square->bounds(), nullptr);
        const auto shape = platform::test::ScreenPixels().extent(box, Color::black(), 0.2);
        EXPECT_GT(shape.width(), box.width() / 4) << "the square's middle shows";
        EXPECT_LT(shape.width(), box.width()) << "the square is cut out of the white";
        return shape;
    };
    ASSERT_TRUE(Inspector::tap(slotButton(0)));
    ASSERT_TRUE(Inspector::tapText("从手机相册选择"));
    app.env.advance(1.0);
    auto inPicker = blackShape(Inspector::findId(wide));
    EXPECT_NEAR(inPicker.width(), inPicker.height(), 1.0) << "in the picker";
    ASSERT_TRUE(SimulatedImagePicker::pickPhoto(wide));
    app.env.advance(1.0);
    auto inSlot = blackShape(slotButton(0));
    EXPECT_NEAR(inSlot.width(), inSlot.height(), 1.0) << "in the slot";
}

TEST_F(FeedbackForm, TextStopsAtFiveHundredUnitsAndAPastePastItIsRefusedWhole) {
    open();
    auto text = input();
    ASSERT_TRUE(text);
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
    open();
    write(" \t\u3000 ");
    commit();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.requestCount("IF00021011"), 0u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入意见反馈内容"});
    write("\n\n");
    commit();
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    EXPECT_EQ(uploadedBody(), (nlohmann::json{{"content", "\n\n"}}));
}

TEST_F(FeedbackForm, UploadCarriesTrimmedTextAndJpegOfEachFilledSlot) {
    app.peer.hold("IF00021011");
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    write("  站台信号差 ");
    commit();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    EXPECT_TRUE(Inspector::findText("加载中"));
    ASSERT_TRUE(app.peer.releaseOne("IF00021011"));
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    EXPECT_EQ(uploadedBody(), (nlohmann::json{{"content", "站台信号差"}}));
    // One picture part a filled slot, in its slot's place; the empty third slot sends none.
    auto img1 = uploadedPicture("0"), img2 = uploadedPicture("1");
    ASSERT_TRUE(img1);
    EXPECT_GT(img1->pixelAt(2, 2).red, 0.9);
    ASSERT_TRUE(img2);
    EXPECT_GT(img2->pixelAt(2, 2).green, 0.9);
    EXPECT_FALSE(app.peer.requests("IF00021011").back().part("2"));

    ASSERT_TRUE(app.waitFor([] { return FeedbackRig::alertMessage() == "意见已提交，请耐心等待回复"; }));
    ASSERT_TRUE(Inspector::tapText("确定"));
    app.env.advance(1.0);
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "feedbackListController");
    // Back on the form: empty, and the photos it sent are no longer held as picked.
    app.nav->popViewControllerAnimated(false);
    app.env.advance(1.0);
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(tipShown());
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(slotButton(1));
    ASSERT_TRUE(pickAlbum(0, red));
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(FeedbackForm, FailedUploadToastsAndKeepsTheForm) {
    app.peer.script("IF00021011", peer::Script::rejection("1", "网络连接失败"));
    open();
    write("有问题");
    commit();
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    ASSERT_TRUE(app.waitFor([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{"网络连接失败"});
    app.env.advance(1.0);
    EXPECT_FALSE(Inspector::findText("加载中"));
    EXPECT_EQ(text(), "有问题");
}

TEST_F(FeedbackForm, SameAlbumPhotoTwiceIsRefusedAndThePickerStaysOpen) {
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    EXPECT_TRUE(slotButton(1));
    refused(1, red);
    // Camera photos have no key: two of them fill two slots.
    SimulatedImagePicker::setCameraAvailable(true);
    ASSERT_TRUE(Inspector::tap(slotButton(1)));
    ASSERT_TRUE(Inspector::tapText("拍照"));
    app.env.advance(1.0);
    ASSERT_TRUE(SimulatedImagePicker::takePhoto(FeedbackRig::photo(Color::white())));
    app.env.advance(1.0);
    ASSERT_TRUE(Inspector::tap(slotButton(2)));
    ASSERT_TRUE(Inspector::tapText("拍照"));
    app.env.advance(1.0);
    ASSERT_TRUE(SimulatedImagePicker::takePhoto(FeedbackRig::photo(Color::black())));
    app.env.advance(1.0);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    // The keys the form holds, as its draft writes them: the refused photo's once, none for the camera's.
    saveDraft();
    EXPECT_EQ(draftKeys(), (std::vector<std::string>{red, "", ""}));
}

TEST_F(FeedbackForm, DeletingAPhotoShiftsTheLaterOnesUp) {
    open();
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    ASSERT_TRUE(pickAlbum(2, blue));
    auto second = shown(1), third = shown(2);
    deleteSlot(0);
    EXPECT_EQ(shown(0), second);
    EXPECT_EQ(shown(1), third);
    EXPECT_FALSE(shown(2));
    ASSERT_TRUE(slotButton(2));
    EXPECT_EQ(slotButton(2)->image(ControlState::Normal), platform::Image::named("feedback_add_img"));
    // The moved photos keep their keys.
    refused(2, green);
    refused(2, blue);

    deleteSlot(1);
    EXPECT_EQ(shown(0), second);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(slotButton(1));
    EXPECT_FALSE(slotButton(2));
    saveDraft();
    EXPECT_EQ(draftKeys(), std::vector<std::string>{green});
}

TEST_F(FeedbackForm, DraftSurvivesLeavingAndReopening) {
    open();
    EXPECT_TRUE(tipShown());
    EXPECT_FALSE(slotButton(1));
    write("换乘站连不上");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    saveDraft();
    EXPECT_NE(app.nav->topViewController(), form);
    for (auto name : {"content.txt", "tmpImg1.png", "tmpImg2.png", "tmpImgUrl.plist"})
        EXPECT_TRUE(draftFile(name)) << name;
    EXPECT_FALSE(draftFile("tmpImg3.png"));

    reopen();
    EXPECT_EQ(text(), "换乘站连不上");
    EXPECT_FALSE(tipShown());
    ASSERT_TRUE(shown(0));
    ASSERT_TRUE(shown(1));
    EXPECT_GT(shown(1)->pixelAt(1, 1).green, 0.9);
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(slotButton(2));
    // The restored keys still refuse the same photos.
    refused(2, red);
    refused(2, green);
}

// A phone camera's photo of 48 megapixels, more than a draft's photo is read back within, comes into
// the album scaled down to fit as it is decoded, in its proportions: the slot shows it, the draft
// keeps it through leaving and reopening the form, and the upload carries it.
TEST_F(FeedbackForm, A48MegapixelAlbumPhotoStaysThroughTheDraftAndIsSent) {
    const Color sky = Color::rgb(70, 130, 180);
    auto photo = platform::Image::fromEncoded(
        std::make_shared<const platform::Image::Bytes>(FeedbackRig::solidPng(8064, 6048, sky)));
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.value()->pixelWidth(), 4729);
    const std::string large = platform::SimulatedPhotoLibrary::addPhoto(photo.value());
    auto slotShowsSky = [&] {
        auto slot = slotButton(0);
        if (!slot) return false;
        const auto box = slot->convertRect_toView(slot->bounds(), nullptr);
        return platform::test::ScreenPixels().count(box, sky) > box.width() * box.height() / 2;
    };
    // Within the pixel limit and in the photo's 4:3, to the pixel.
    auto fits = [&](const std::shared_ptr<platform::Image>& kept) {
        ASSERT_TRUE(kept);
        const uint64_t width = uint64_t(kept->pixelWidth()), height = uint64_t(kept->pixelHeight());
        EXPECT_LE(width * height, platform::RemoteImageLoader::kDefaultMaxPixels);
        EXPECT_GT(width * height, platform::RemoteImageLoader::kDefaultMaxPixels * 99 / 100);
        EXPECT_NEAR(double(width), double(height) * 4 / 3, 1.5);
        EXPECT_NEAR(kept->pixelAt(int(width) / 2, int(height) / 2).blue, sky.blue, 0.05);
    };

    open();
    write("车厢里连不上网");
    ASSERT_TRUE(pickAlbum(0, large));
    EXPECT_TRUE(slotShowsSky());
    saveDraft();
    fits(platform::Image::fromFile(caches() + "/tmpImg1.png").valueOr(nullptr));

    reopen();
    EXPECT_TRUE(slotShowsSky()) << "the photo comes back with the draft";
    EXPECT_TRUE(slotButton(1)) << "the next slot is offered";
    refused(1, large);
    commit();
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    fits(uploadedPicture("0"));
}

const platform::test::OversizedPicture kOversized[] = {
    platform::test::kWideBanner,
    platform::test::kTallStrip,
    platform::test::kPastTheCap,
    platform::test::kLyingHeader,
};
const Color kSky = Color::rgb(0, 128, 255);

// Whether `view` shows the sky colour over most of its box on screen.
bool showsSky(const std::shared_ptr<platform::View>& view) {
    if (!view) return false;
    const auto box = view->convertRect_toView(view->bounds(), nullptr);
    return platform::test::ScreenPixels().count(box, kSky) > box.width() * box.height() / 2;
}

// Put into the album as the simulator puts a photo file there, each comes within the bounds of a
// drawn picture, but the liar, refused on the way in; the album shows each in its thumbnail, and one
// picked fills its slot and is kept in the draft as it is.
TEST_F(FeedbackForm, AlbumPhotosTooLargeToDrawShowInTheAlbumAndInTheirSlot) {
    std::vector<std::string> urls;
    for (const auto& photo : kOversized) {
        auto image =
            platform::Image::fromEncoded(std::make_shared<const platform::Image::Bytes>(photo.png()));
        if (photo.rowsHeld) {
            EXPECT_FALSE(image.ok()) << photo.name;
            continue;
        }
        ASSERT_TRUE(image.ok()) << photo.name << ": " << image.error().description;
        const auto& kept = *image.value();
        EXPECT_LE(std::max(kept.pixelWidth(), kept.pixelHeight()), platform::ImageBounds::kMaxSide)
            << photo.name;
        EXPECT_LE(uint64_t(kept.pixelWidth()) * uint64_t(kept.pixelHeight()),
                  platform::ImageBounds::kMaxPixels);
        urls.push_back(platform::SimulatedPhotoLibrary::addPhoto(image.value()));
    }
    open();
    ASSERT_TRUE(Inspector::tap(slotButton(0)));
    ASSERT_TRUE(Inspector::tapText("从手机相册选择"));
    app.env.advance(1.0);
    for (size_t i = 0; i < urls.size(); ++i)
        EXPECT_TRUE(showsSky(Inspector::findId(urls[i]))) << kOversized[i].name << " in the album";
    ASSERT_TRUE(SimulatedImagePicker::pickPhoto(urls[0]));
    app.env.advance(1.0);
    EXPECT_TRUE(showsSky(slotButton(0)));
    saveDraft();
    auto draft = platform::Image::fromFile(caches() + "/tmpImg1.png");
    ASSERT_TRUE(draft.ok());
    EXPECT_EQ(draft.value()->pixelWidth(), platform::ImageBounds::kMaxSide);
}

// The same photos as a draft's stored photo: each comes back within the bounds and shows in its
// slot, but the one past the pixel cap and the liar, left out of the draft.
TEST_F(FeedbackForm, AStoredPhotoTooLargeToDrawComesBackWithinTheBoundsOrIsLeftOut) {
    for (const auto& photo : kOversized) {
        SCOPED_TRACE(photo.name);
        const auto png = photo.png();
        ASSERT_TRUE(Files::writeAtomically(caches() + "/tmpImg1.png", png).ok());
        if (form) app.nav->popViewControllerAnimated(false);
        app.env.advance(1.0);
        open();
        const bool kept = !photo.rowsHeld && uint64_t(photo.width) * photo.height <=
                                                 platform::RemoteImageLoader::kDefaultMaxPixels;
        EXPECT_EQ(showsSky(slotButton(0)), kept);
        EXPECT_EQ(shown(0) != nullptr, kept);
        if (auto restored = shown(0)) {
            EXPECT_LE(std::max(restored->pixelWidth(), restored->pixelHeight()),
                      platform::ImageBounds::kMaxSide);
        }
    }
}

TEST_F(FeedbackForm, DeletingAPhotoRewritesTheDraftWithoutItAndKeepsTheText) {
    open();
    write("草稿");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    saveDraft();
    reopen();
    deleteSlot(0);
    EXPECT_FALSE(draftFile("tmpImg2.png"));
    EXPECT_EQ(draftKeys(), std::vector<std::string>{green});

    reopen();
    EXPECT_EQ(text(), "草稿");
    ASSERT_TRUE(shown(0));
    EXPECT_GT(shown(0)->pixelAt(1, 1).green, 0.9);
    EXPECT_FALSE(shown(1));
    refused(1, green);
}

TEST_F(FeedbackForm, ClearedTextAndEmptiedSlotsDoNotComeBack) {
    open();
    write("换乘站连不上");
    ASSERT_TRUE(pickAlbum(0, red));
    ASSERT_TRUE(pickAlbum(1, green));
    saveDraft();

    reopen();
    write("");
    saveDraft();
    reopen();
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(draftFile("content.txt"));
    ASSERT_TRUE(shown(1)) << "the photos stay";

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
    // A text four times the form's limit, a photo past the image pixel limit beside a good one, and a
    // key list longer than the slots.
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += "站";
    ASSERT_TRUE(Files::writeAtomically(caches() + "/content.txt", std::string_view(longText)).ok());
    auto huge = FeedbackRig::photo(Color::rgb(0, 0, 255), 4097, 4097)->pngData();
    ASSERT_TRUE(huge.ok());
    ASSERT_TRUE(Files::writeAtomically(caches() + "/tmpImg1.png", huge.value()).ok());
    ASSERT_TRUE(Files::writeAtomically(caches() + "/tmpImg2.png",
                                       FeedbackRig::photo(Color::rgb(0, 255, 0))->pngData().value())
                    .ok());
    platform::PlistValue::Array keys;
    for (int i = 0; i < 1000; ++i)
        keys.emplace_back("key" + std::to_string(i));
    ASSERT_TRUE(
        platform::PropertyList::writeFile(caches() + "/tmpImgUrl.plist", platform::PlistValue(keys)).ok());

    open();
    EXPECT_EQ(platform::Text::utf16Length(text()), FeedbackController::kMaxLength);
    // The good photo moves up into the first slot, where it shows, with its own key (the second):
    // none is held where the passenger cannot see it.
    ASSERT_TRUE(shown(0));
    EXPECT_GT(shown(0)->pixelAt(1, 1).green, 0.9);
    EXPECT_FALSE(shown(1));
    // Saved again, the draft keeps the good photo alone and its key.
    saveDraft();
    ASSERT_TRUE(draftFile("tmpImg1.png"));
    EXPECT_FALSE(draftFile("tmpImg2.png"));
    auto kept = platform::Image::fromFile(caches() + "/tmpImg1.png");
    ASSERT_TRUE(kept.ok());
    EXPECT_GT(kept.value()->pixelAt(1, 1).green, 0.9);
    EXPECT_EQ(draftKeys(), (std::vector<std::string>{"key1"}));
}

// A draft file that is a FIFO, a link or longer than anything the form writes there is neither
// waited for, followed nor read: it is set aside beside the draft as "<name>.corrupt-<time>", the
// form opens without it, and a save writes that file anew.
TEST_F(FeedbackForm, ADraftFileThatIsAFifoALinkOrPastItsBoundIsSetAsideAndStartedAnew) {
    const std::string outside = app.env.sandbox().root() + "-outside";
    ASSERT_TRUE(Files::writeAtomically(outside, std::string("外面的文字"), 0644).ok());
    std::string tooLong;
    for (int i = 0; i < 30000; ++i)
        tooLong += "站";
    using Make = std::function<void(const std::string& path)>;
    const Make fifo = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); };
    const Make linked = [&](const std::string& path) {
        ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
    };
    const Make longText = [&](const std::string& path) {
        ASSERT_TRUE(Files::writeAtomically(path, tooLong).ok());
    };
    // Seventy megabytes, none of them on the disk: more than a photo within the pixel limit takes.
    const Make huge = [](const std::string& path) {
        ASSERT_TRUE(Files::writeAtomically(path, std::string()).ok());
        ASSERT_EQ(::truncate(path.c_str(), off_t(70) << 20), 0);
    };
    struct Case {
        const char* file;
        const char* made;
        const Make& make;
    };
    for (const Case& c :
         {Case{"content.txt", "fifo", fifo}, Case{"content.txt", "link", linked},
          Case{"content.txt", "past its bound", longText}, Case{"tmpImg1.png", "fifo", fifo},
          Case{"tmpImg1.png", "link", linked}, Case{"tmpImg1.png", "past its bound", huge},
          Case{"tmpImgUrl.plist", "link", linked}, Case{"tmpImgUrl.plist", "past its bound", longText}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.made);
        const auto before = Files::list(caches()).value();
        for (const auto& name : before)
            ASSERT_TRUE(Files::remove(caches() + "/" + name).ok());
        c.make(caches() + "/" + c.file);
        open();
        EXPECT_EQ(text(), "");
        EXPECT_TRUE(tipShown());
        EXPECT_FALSE(shown(0));
        size_t setAside = 0;
        const auto after = Files::list(caches()).value();
        for (const auto& name : after)
            setAside += name.starts_with(std::string(c.file) + ".corrupt-");
        EXPECT_EQ(setAside, 1u);
        EXPECT_FALSE(draftFile(c.file));

        // Started anew: the save writes the file the draft needs in its place.
        write("新的草稿");
        ASSERT_TRUE(pickAlbum(0, red));
        saveDraft();
        auto draft = FeedbackDraft::load();
        EXPECT_EQ(draft.text, "新的草稿");
        EXPECT_TRUE(draft.images[0]);
        EXPECT_EQ(draftKeys(), std::vector<std::string>{red});
    }
    EXPECT_EQ(Files::readText(outside).valueOr(""), "外面的文字");
    struct stat st {};
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the link's target is left alone";
    std::filesystem::remove(outside);
}

TEST_F(FeedbackForm, EmptyTextWritesNoTextFileAndAFailedTextWriteIsToasted) {
    open();
    saveDraft();
    EXPECT_FALSE(draftFile("content.txt"));
    EXPECT_TRUE(toasts().empty());

    open();
    write("写不进去");
    ASSERT_TRUE(pickAlbum(0, red));
    Files::setBeforeRenameHookForTesting([](const std::string& path) -> platform::Result<void> {
        if (path.ends_with("content.txt")) return platform::Error{"Files", 28, "No space left on device"};
        return {};
    });
    ASSERT_TRUE(Inspector::tapText("保存草稿"));
    Files::setBeforeRenameHookForTesting({});
    EXPECT_EQ(toasts(), std::vector<std::string>{"缓存出错，请稍候再试"});
    app.env.advance(1.0);
    EXPECT_NE(app.nav->topViewController(), form); // the form still closes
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
        app.nav->popViewControllerAnimated(false);
        app.env.advance(1.0);
    }
}

TEST_F(FeedbackForm, StatusBarIsDarkOnTheFormAndLightOnceItGoes) {
    auto& shared = platform::Application::shared();
    shared.setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
    open();
    EXPECT_EQ(shared.statusBarStyle(), platform::StatusBarStyle::Default);
    app.nav->popViewControllerAnimated(false);
    app.env.advance(1.0);
    EXPECT_EQ(shared.statusBarStyle(), platform::StatusBarStyle::LightContent);
}

TEST_F(FeedbackForm, BackButtonCancelsPendingRequestsAndLeavesWithoutSaving) {
    app.peer.hold("IF00021011");
    open();
    write("没有保存的意见");
    commit();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    auto left = app.nav->navigationBar()->leftViews();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(Inspector::tap(left[0]));
    app.env.advance(1.0);
    EXPECT_NE(app.nav->topViewController(), form);
    EXPECT_FALSE(draftFile("content.txt"));
    // The upload was called off: its answer, come after all, reaches nothing.
    ASSERT_TRUE(app.peer.releaseOne("IF00021011"));
    EXPECT_TRUE(app.env.runUntilIdle());
    app.env.advance(1.0);
    EXPECT_EQ(FeedbackRig::alertMessage(), "");
    EXPECT_TRUE(toasts().empty());
}

// Each button's title is drawn in a colour that stands out from what lies under it, and the album
// opened from the form shows its "取消" on a bar of its own.
TEST_F(FeedbackForm, TheButtonsAndTheAlbumsCancelAreReadable) {
    open();
    app.env.advance(1.0);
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
    app.env.advance(1.0);
    auto cancel = Inspector::findText("取消");
    ASSERT_TRUE(cancel);
    platform::Rect rect = cancel->convertRect_toView(cancel->bounds(), nullptr);
    platform::test::ScreenPixels album;
    // The white title on a dark bar.
    EXPECT_GT(album.count(rect, Color::white(), 0.15), 20);
    EXPECT_GT(album.count(rect, Color::rgb(40, 40, 40), 0.1), rect.size.width * rect.size.height / 2);
    ASSERT_TRUE(Inspector::tapText("取消"));
    app.env.advance(1.0);
    EXPECT_FALSE(SimulatedImagePicker::current());
}

} // namespace
} // namespace veltrox::test
