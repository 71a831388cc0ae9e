/*
 * Runs the picker, crop and player screens in a window and checks what reaches the page that
 * presents them. The page is the delegate of both controllers: it stores the picked media or the
 * cropped image and dismisses the controller itself. The tests act by tapping through the
 * inspector, by driving the crop frame's pan or as the simulated user. Where a screen comes or
 * goes with an animation, they advance the clock by 0.35 s before looking at the result.
 */
#include "platform/device/ImageCropViewController.h"
#include "platform/device/ImagePickerController.h"
#include "platform/device/MediaPlayer.h"
#include "platform/device/MediaPlayerView.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "tests/platform/device/SolidImage.h"
#include "tests/platform/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::solidImage;

namespace {

// The profile page's side of the head-photo flow: picker, then crop, then the cropped image.
class HeadPhotoPage : public ViewController,
                      public ImagePickerControllerDelegate,
                      public ImageCropViewControllerDelegate {
public:
    static std::shared_ptr<HeadPhotoPage> create() {
        return std::shared_ptr<HeadPhotoPage>(new HeadPhotoPage());
    }
    std::vector<PickedMedia> picked;
    int pickerCancels = 0;
    std::shared_ptr<Image> cropped;

    void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                             const PickedMedia& media) override {
        picked.push_back(media);
        // Dismisses without animation, so a test can expect the picker to be gone right after the
        // tap, with no clock to advance.
        picker.dismissViewController(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override {
        ++pickerCancels;
        // Passes the cancel on to the delegate's default behaviour. The page doesn't dismiss the
        // picker here, yet the cancel test expects it to be gone 0.35 s later.
        ImagePickerControllerDelegate::imagePickerControllerDidCancel(picker);
    }
    void imageCropViewController_didFinishCroppingImage(ImageCropViewController& crop,
                                                        std::shared_ptr<Image> image) override {
        cropped = std::move(image);
        crop.dismissViewController(false);
    }
};

struct PickerScreensTest : testing::Test {
    test::UiRig rig;
    std::shared_ptr<HeadPhotoPage> page = HeadPhotoPage::create();

    void SetUp() override { rig.show(page); }

    std::shared_ptr<ImagePickerController> presentPicker(ImagePickerSourceType source) {
        auto picker = ImagePickerController::create(source);
        // The page has several base classes, and the cast selects the one the picker needs. The
        // result shares ownership with page, so no second owner of the object is created.
        picker->setDelegate(std::static_pointer_cast<ImagePickerControllerDelegate>(page));
        page->presentViewController(picker, true);
        // Lets the animated presentation end before a test acts on the picker.
        rig.env.advance(0.35);
        return picker;
    }
};

} // namespace

TEST_F(PickerScreensTest, ALibraryPhotoTappedOnThePickerReachesTheDelegate) {
    auto photo = solidImage(40, 30);
    std::string url = SimulatedPhotoLibrary::addPhoto(photo);
    presentPicker(ImagePickerSourceType::PhotoLibrary);
    // The picker shows each library photo under its asset URL as the id, so the test can find it
    // without knowing the layout.
    ASSERT_TRUE(Inspector::tap(Inspector::findId(url)));
    ASSERT_EQ(page->picked.size(), 1u);
    EXPECT_EQ(page->picked[0].referenceURL, url);
    EXPECT_EQ(page->picked[0].originalImage, photo);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(SimulatedImagePicker::current(), nullptr) << "a dismissed picker takes no more actions";
}

TEST_F(PickerScreensTest, TheSimulatedUserCancelsThePickerAndItGoesAway) {
    auto picker = presentPicker(ImagePickerSourceType::Camera);
    // The controller opens a picker that the simulated user can act on. A cancel made there
    // travels through the controller to the page's delegate method, just as a tap on the screen
    // would.
    EXPECT_EQ(SimulatedImagePicker::current()->sourceType(), ImagePickerSourceType::Camera);
    EXPECT_TRUE(SimulatedImagePicker::cancel());
    EXPECT_EQ(page->pickerCancels, 1);
    rig.env.advance(0.35);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_TRUE(page->picked.empty());
}

TEST_F(PickerScreensTest, TheShutterTakesWhatTheCameraSees) {
    auto scene = solidImage(64, 48);
    // Set before the picker is presented. The shutter then hands over this very image, without a
    // reference URL because the photo isn't from the library.
    SimulatedImagePicker::setCameraImage(scene);
    presentPicker(ImagePickerSourceType::Camera);
    ASSERT_TRUE(Inspector::tapText("拍照"));
    ASSERT_EQ(page->picked.size(), 1u);
    EXPECT_EQ(page->picked[0].originalImage, scene);
    EXPECT_EQ(page->picked[0].referenceURL, "");
}

TEST_F(PickerScreensTest, APickerWithoutADelegateDismissesItselfOnCancel) {
    // No delegate is set, so the cancel button has to remove the screen without any help from the
    // page.
    auto picker = ImagePickerController::create(ImagePickerSourceType::PhotoLibrary);
    page->presentViewController(picker, false);
    ASSERT_TRUE(Inspector::tapText("取消"));
    rig.env.advance(0.35);
    EXPECT_EQ(page->presentedViewController(), nullptr);
}

TEST_F(PickerScreensTest, TheCropScreenHandsBackTheDraggedSquare) {
    auto crop = ImageCropViewController::create(solidImage(400, 200), 1.0);
    crop->setDelegate(std::static_pointer_cast<ImageCropViewControllerDelegate>(page));
    page->presentViewController(crop, false);
    // The largest square on a 400 by 200 photo has a side of 200 and starts at (400 - 200) / 2 =
    // 100.
    EXPECT_EQ(crop->cropper().cropRect(), Rect(100, 0, 200, 200));

    // Drag the frame far to the left: it stops at the photo's edge.
    auto frame = crop->cropFrameView();
    Point start = frame->convertPoint_toView(Point{frame->bounds().midX(), frame->bounds().midY()}, nullptr);
    auto pan = crop->cropFramePan();
    // Drives the recogniser by hand, from the middle of the frame. The pan has to accept this
    // start, or the two steps after it would prove nothing.
    ASSERT_TRUE(pan->begin(start));
    pan->change({start.x - 30, start.y});
    // The square has 100 pixels of room on its left, and a drag this long overshoots them, so x
    // ends at 0 and not below.
    pan->end({start.x - 1000, start.y});
    EXPECT_EQ(crop->cropper().cropRect(), Rect(0, 0, 200, 200));

    ASSERT_TRUE(Inspector::tapText("选取"));
    ASSERT_TRUE(page->cropped);
    EXPECT_EQ(page->cropped->pixelWidth(), 200);
    EXPECT_EQ(page->cropped->pixelHeight(), 200);
    EXPECT_EQ(page->presentedViewController(), nullptr);
}

TEST_F(PickerScreensTest, CancellingTheCropScreenGivesNoImage) {
    auto crop = ImageCropViewController::create(solidImage(100, 100));
    crop->setDelegate(std::static_pointer_cast<ImageCropViewControllerDelegate>(page));
    page->presentViewController(crop, false);
    // The page has no method for a cancelled crop, so the screen has to leave by itself and
    // cropped stays null.
    ASSERT_TRUE(Inspector::tapText("取消"));
    rig.env.advance(0.35);
    EXPECT_EQ(page->cropped, nullptr);
    EXPECT_EQ(page->presentedViewController(), nullptr);
}

TEST_F(PickerScreensTest, ThePlayersViewShowsItsProgressOnTheScreen) {
    SimulatedMedia::setDuration("http://127.0.0.1/adv/v.mp4", 15);
    auto player = MediaPlayer::create("http://127.0.0.1/adv/v.mp4");
    auto view = player->view();
    // The player keeps one view and returns it on every call, so asking again doesn't create
    // another.
    EXPECT_EQ(player->view(), view);
    // The inspector reads what is on the screen, so the view first needs a size and a place in the
    // window.
    view->setFrame(Screen::main().bounds());
    rig.window->addSubview(view);
    player->play();
    rig.env.advance(3);
    // Position and duration are shown with one decimal: 3 s into a 15 s video reads as 3.0/15.0.
    EXPECT_NE(Inspector::screenText().find("Video http://127.0.0.1/adv/v.mp4 3.0/15.0 s playing"),
              std::string::npos)
        << Inspector::screenText();
    // The view is still held by the test and the window. It must not keep the player alive, and it
    // has to answer null once the player is gone.
    player.reset();
    EXPECT_EQ(view->player(), nullptr);
}
