/*
 * Exercises the photo library, the image picker and the image cropper with simulated photos and a
 * simulated user. Saving answers later, on the loop, with a Result that holds either an asset URL
 * or an error. Picks and cancels, by contrast, reach the picker's callbacks within the simulated
 * user's call. The cropper works on its own, with a square in image pixels that moves and zooms
 * keep inside the image.
 */
#include "platform/device/PhotoLibrary.h"
#include "platform/device/ImageCropper.h"
#include "platform/device/ImagePicker.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "tests/platform/device/SolidImage.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using platform::test::solidImage;

TEST(PhotoLibrary, SavedImagesGetAnAssetURLAndAreRecorded) {
    test::TestEnvironment env;
    // The optional separates "not called yet" from "called with an error", which the Result alone
    // couldn't show.
    std::optional<Result<std::string>> saved;
    PhotoLibrary::shared().saveImage(solidImage(4, 4), [&](const Result<std::string>& r) { saved = r; });
    EXPECT_FALSE(saved);
    env.loop().runUntilIdle();
    ASSERT_TRUE(saved && saved->ok());
    EXPECT_TRUE(
        Text::matchesWhole(saved->value(), "assets-library://asset/asset\\.JPG\\?id=[0-9A-F-]{36}&ext=JPG"))
        << saved->value();
    ASSERT_EQ(SimulatedPhotoLibrary::savedPhotos().size(), 1u);
    // The URL given to the caller is also the one recorded with the photo, so it can serve to find
    // the photo again.
    EXPECT_EQ(SimulatedPhotoLibrary::savedPhotos()[0].referenceURL, saved->value());
}

TEST(PhotoLibrary, DeniedAccessAndMissingImagesFail) {
    test::TestEnvironment env;
    std::vector<Result<std::string>> results;
    auto record = [&](const Result<std::string>& r) { results.push_back(r); };
    PhotoLibrary::shared().saveImage(nullptr, record);
    SimulatedPhotoLibrary::setAccessDenied(true);
    PhotoLibrary::shared().saveImage(solidImage(4, 4), record);
    // One run of the loop answers both saves, in the order of the calls. Access is already denied
    // by then, yet the missing image is still reported as NoImage.
    env.loop().runUntilIdle();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].error().code, PhotoLibrary::NoImage);
    EXPECT_EQ(results[1].error().code, PhotoLibrary::AccessDenied);
    EXPECT_TRUE(SimulatedPhotoLibrary::savedPhotos().empty());
    EXPECT_TRUE(PhotoLibrary::shared().assets().empty());
}

namespace {

struct ImagePickerTest : ::testing::Test {
    test::TestEnvironment env;
    std::vector<PickedMedia> picked;
    int cancels = 0;

    // The caller has to keep the returned pointer: once the last reference is gone, the simulated
    // user can no longer reach the picker. The callbacks capture the fixture, which outlives a
    // picker held in a test body.
    std::shared_ptr<ImagePicker> openPicker(ImagePickerSourceType source) {
        auto picker = ImagePicker::create(source);
        picker->setOnPick([this](const PickedMedia& media) { picked.push_back(media); });
        picker->setOnCancel([this] { ++cancels; });
        picker->open();
        return picker;
    }
};

} // namespace

TEST_F(ImagePickerTest, ALibraryPhotoComesWithItsReferenceURL) {
    auto photo = solidImage(8, 6);
    std::string url = SimulatedPhotoLibrary::addPhoto(photo);
    auto picker = openPicker(ImagePickerSourceType::PhotoLibrary);
    // Neither this shutter press nor the unknown id on the next line may report a pick, so the
    // single entry counted below comes from the real URL.
    EXPECT_FALSE(SimulatedImagePicker::takePhoto(solidImage(2, 2))) << "a library picker has no shutter";
    EXPECT_FALSE(SimulatedImagePicker::pickPhoto("assets-library://asset/asset.JPG?id=none&ext=JPG"));
    EXPECT_TRUE(SimulatedImagePicker::pickPhoto(url));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].originalImage, photo);
    EXPECT_EQ(picked[0].referenceURL, url);
    EXPECT_TRUE(picker->isOpen()) << "the owner closes the picker";
}

TEST_F(ImagePickerTest, ACameraPhotoHasNoReferenceURL) {
    ASSERT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    auto picker = openPicker(ImagePickerSourceType::Camera);
    EXPECT_TRUE(SimulatedImagePicker::takePhoto(solidImage(8, 6)));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].referenceURL, "");
}

TEST_F(ImagePickerTest, WithoutACameraOnlyTheLibraryIsAvailable) {
    SimulatedImagePicker::setCameraAvailable(false);
    EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
}

TEST_F(ImagePickerTest, CancelReachesTheOpenPickerAndAClosedPickerTakesNoAction) {
    auto picker = openPicker(ImagePickerSourceType::PhotoLibrary);
    EXPECT_TRUE(SimulatedImagePicker::cancel());
    EXPECT_EQ(cancels, 1);
    picker->close();
    EXPECT_EQ(SimulatedImagePicker::current(), nullptr);
    EXPECT_FALSE(SimulatedImagePicker::cancel());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(picked.empty());
}

TEST_F(ImagePickerTest, TheUserActsOnTheMostRecentlyOpenedPicker) {
    auto first = openPicker(ImagePickerSourceType::PhotoLibrary);
    auto second = openPicker(ImagePickerSourceType::Camera);
    EXPECT_EQ(SimulatedImagePicker::current(), second);
    // Releasing the last reference is enough, without a call to close: the user's actions fall
    // back to the picker opened before it.
    second.reset();
    EXPECT_EQ(SimulatedImagePicker::current(), first);
}

TEST(ImageCropper, StartsAsTheLargestCentredSquareAndCropsIt) {
    auto image = solidImage(200, 100);
    ImageCropper cropper(image);
    // The side is the shorter edge, 100, and the square is centred along the longer one: (200 -
    // 100) / 2 = 50.
    EXPECT_EQ(cropper.cropRect(), Rect(50, 0, 100, 100));
    auto square = cropper.croppedImage();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->pixelWidth(), 100);
    EXPECT_EQ(square->pixelHeight(), 100);
}

TEST(ImageCropper, MovesAndZoomsStayInsideTheImage) {
    ImageCropper cropper(solidImage(200, 100));
    // x would be 50 - 500 and stops at 0. y can't change at all, because the square fills the
    // height: 100 - 100 leaves no room for the 30.
    cropper.moveBy(-500, 30);
    EXPECT_EQ(cropper.cropRect(), Rect(0, 0, 100, 100));
    // Zoom 2 halves the side to 50 and keeps the centre at (50, 50), so the origin becomes 50 - 25
    // = 25 on both axes.
    cropper.setZoom(2);
    EXPECT_EQ(cropper.cropRect(), Rect(25, 25, 50, 50));
    // The furthest origin is the image size less the side: 200 - 50 = 150 and 100 - 50 = 50.
    cropper.moveBy(1000, 1000);
    EXPECT_EQ(cropper.cropRect(), Rect(150, 50, 50, 50));
    // A zoom below 1 is raised to 1, which brings the side back to 100. Around the centre (175,
    // 75) the origin would be (125, 25), so it is pulled back to (100, 0) to stay inside the
    // image.
    cropper.setZoom(0.5);
    EXPECT_EQ(cropper.zoom(), 1);
    EXPECT_EQ(cropper.cropRect(), Rect(100, 0, 100, 100));
}

TEST(ImageCropper, NoImageCropsToNothing) {
    ImageCropper cropper(nullptr);
    EXPECT_EQ(cropper.croppedImage(), nullptr);
}
