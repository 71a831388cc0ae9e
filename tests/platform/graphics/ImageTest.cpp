#include "platform/graphics/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageBounds.h"
#include "platform/graphics/ImageSweep.h"
#include "tests/support/FramesGif.h"
#include "tests/support/LyingJpeg.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TestEnvironment.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <unistd.h>

using namespace platform;

namespace {

// A photo-like picture: smooth gradients, edges and sensor noise, so JPEG quality matters.
std::shared_ptr<Image> makePhoto(int w, int h) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-24, 24);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            guint8* p = pixels + y * stride + x * 3;
            double sky = 120 + 100 * std::sin(x / 57.0) * std::cos(y / 91.0);
            int stripe = ((x / 40 + y / 25) % 2) * 60;
            p[0] = static_cast<guint8>(std::clamp(static_cast<int>(sky) + stripe + noise(random), 0, 255));
            p[1] = static_cast<guint8>(std::clamp(x * 255 / w + noise(random), 0, 255));
            p[2] = static_cast<guint8>(std::clamp(y * 255 / h - stripe + noise(random), 0, 255));
        }
    }
    auto image = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

std::shared_ptr<Image> makeQuadrants(int w, int h, bool alpha) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h);
    int channels = alpha ? 4 : 3, stride = gdk_pixbuf_get_rowstride(pixbuf);
    guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            guint8* p = pixels + y * stride + x * channels;
            bool right = x >= w / 2, bottom = y >= h / 2;
            p[0] = right ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            p[2] = (right && bottom) ? 255 : 0;
            if (alpha) p[3] = (!right && !bottom) ? 0 : 255;
        }
    }
    auto image = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

} // namespace

TEST(Image, JpegAtHalfQualityIsSmallerThanAtNinetyAndKeepsItsSize) {
    auto photo = makePhoto(1000, 1000);
    auto half = photo->jpegData(0.5);
    auto high = photo->jpegData(0.9);
    ASSERT_TRUE(half.ok());
    ASSERT_TRUE(high.ok());
    EXPECT_LT(half.value().size(), high.value().size());
    for (const auto* bytes : {&half.value(), &high.value()}) {
        auto decoded = Image::fromData(std::span<const uint8_t>(*bytes));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value()->size(), (Size{1000, 1000}));
    }
}

TEST(Image, PngRoundTripKeepsPixelsAndAlpha) {
    auto image = makeQuadrants(8, 6, true);
    auto png = image->pngData();
    ASSERT_TRUE(png.ok());
    auto decoded = Image::fromData(std::span<const uint8_t>(png.value()));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value()->size(), (Size{8, 6}));
    EXPECT_EQ(decoded.value()->pixelAt(0, 0).alpha, 0.0);
    EXPECT_EQ(decoded.value()->pixelAt(7, 0), Color::rgb(255, 0, 0));
    EXPECT_EQ(decoded.value()->pixelAt(7, 5), Color::rgb(255, 255, 255));
}

TEST(Image, JpegOfATransparentImageIsOpaqueOverWhite) {
    auto jpeg = makeQuadrants(64, 64, true)->jpegData(1.0);
    ASSERT_TRUE(jpeg.ok());
    auto decoded = Image::fromData(std::span<const uint8_t>(jpeg.value()));
    ASSERT_TRUE(decoded.ok());
    Color corner = decoded.value()->pixelAt(4, 4);
    EXPECT_GT(corner.red, 0.9);
    EXPECT_GT(corner.green, 0.9);
    EXPECT_EQ(corner.alpha, 1.0);
}

TEST(Image, BytesThatAreNotAnImageGiveAnError) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("not an image at all"),
                                   std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}) {
        auto image = Image::fromData(bytes);
        ASSERT_FALSE(image.ok()) << bytes;
        EXPECT_EQ(image.error().domain, "Image");
    }
}

TEST(Image, SizeIsInPointsAtTheGivenScale) {
    auto png = makeQuadrants(200, 100, false)->pngData();
    auto image = Image::fromData(std::span<const uint8_t>(png.value()), 2.0);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.value()->size(), (Size{100, 50}));
    EXPECT_EQ(image.value()->scale(), 2.0);

    auto scaled = image.value()->scaledTo({50, 20});
    EXPECT_EQ(scaled->size(), (Size{50, 20}));
    EXPECT_EQ(scaled->pixelWidth(), 100);
    EXPECT_EQ(scaled->scale(), 2.0);
}

TEST(Image, CropTakesThePartInPointsClippedToTheImage) {
    auto image = makeQuadrants(20, 20, false);
    auto bottomRight = image->cropped(Rect(10, 10, 50, 50));
    ASSERT_TRUE(bottomRight);
    EXPECT_EQ(bottomRight->size(), (Size{10, 10}));
    EXPECT_EQ(bottomRight->pixelAt(0, 0), Color::rgb(255, 255, 255));
    EXPECT_EQ(image->cropped(Rect(30, 30, 5, 5)), nullptr);
}

TEST(Image, SurfaceRoundTripKeepsColours) {
    auto image = makeQuadrants(4, 4, true);
    cairo_surface_t* surface = image->createSurface();
    auto back = Image::fromSurface(surface);
    cairo_surface_destroy(surface);
    ASSERT_TRUE(back);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(back->pixelAt(x, y), image->pixelAt(x, y)) << x << "," << y;
}

// The colour at the middle of `image` drawn over a 60 x 60 canvas.
Color drawnMiddle(const Image& image) {
    Canvas canvas({60, 60});
    canvas.drawImage(image, Rect(0, 0, 60, 60));
    return canvas.makeImage()->pixelAt(30, 30);
}

// Pictures past what a drawing surface takes (32,767 pixels a side, and less drawn small) or past the
// pixel cap, made in memory. Each decodes within both, in its proportions and colour, and draws; a header
// that claims 65535 x 65535 pixels and holds one row is refused. Decoded whole, the first three were drawn
// through a surface cairo had refused, and the liar's pixels were taken before its data ran out.
TEST(Image, APictureTooLargeToDrawIsDecodedWithinTheBoundsOrRefused) {
    const Color sky = Color::rgb(0, 128, 255);
    struct Case {
        test::OversizedPicture picture;
        int keptWidth, keptHeight; // 0 x 0: refused
    };
    const Case cases[] = {
        {test::kWideBanner, 16384, 163},
        {test::kTallStrip, 163, 16384},
        {test::kPastTheCap, 16384, 8},
        {test::kLyingHeader, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.name);
        auto image = Image::fromEncoded(std::make_shared<const Image::Bytes>(c.picture.png()));
        if (c.keptWidth == 0) {
            EXPECT_FALSE(image.ok());
            continue;
        }
        ASSERT_TRUE(image.ok()) << image.error().description;
        const Image& kept = *image.value();
        EXPECT_EQ(kept.pixelWidth(), c.keptWidth);
        EXPECT_EQ(kept.pixelHeight(), c.keptHeight);
        EXPECT_EQ(kept.pixelAt(kept.pixelWidth() - 1, kept.pixelHeight() - 1), sky);
        EXPECT_EQ(drawnMiddle(kept), sky);
    }
}

// Past the side, a JPEG comes down by its decoder's scaling and a PNG with transparency row by row,
// its clear part staying clear and its opaque part keeping its colour.
TEST(Image, AJpegAndATransparentPngPastTheSideAreDecodedToIt) {
    const Color sky = Color::rgb(0, 128, 255);
    Canvas canvas({17000, 20});
    canvas.setFillColor(sky);
    canvas.fillRect(Rect(8500, 0, 8500, 20));
    const auto half = canvas.makeImage();
    auto near = [](Color a, Color b) {
        return std::abs(a.red - b.red) < 0.03 && std::abs(a.green - b.green) < 0.03 &&
               std::abs(a.blue - b.blue) < 0.03 && std::abs(a.alpha - b.alpha) < 0.01;
    };
    for (const bool jpeg : {true, false}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        auto bytes = jpeg ? half->jpegData(0.9) : half->pngData();
        ASSERT_TRUE(bytes.ok());
        auto image = Image::fromData(std::span<const uint8_t>(bytes.value()));
        ASSERT_TRUE(image.ok()) << image.error().description;
        const Image& kept = *image.value();
        EXPECT_EQ(kept.pixelWidth(), ImageBounds::kMaxSide);
        EXPECT_EQ(kept.pixelHeight(), 19);
        EXPECT_TRUE(near(kept.pixelAt(12000, 10), sky));
        // A JPEG has no transparency: its clear half comes out white.
        EXPECT_TRUE(near(kept.pixelAt(4000, 10), jpeg ? Color::white() : Color::clear()));
    }
}

// Headers past what their decoder brings down while it decodes are refused from the header (code 4)
// before any pixel is taken: a GIF past the side, a JPEG more than eight times past the bounds on a
// side (its decoder scales by an eighth at most), a progressive JPEG past the pixel cap and a PNG of
// more than a billion pixels. A JPEG that claims less is decoded within them; a PNG that does, until
// its data ends. The GIF and the JPEGs are small pictures whose header lies.
TEST(Image, AGifJpegOrPngHeaderPastWhatItsDecoderBringsDownIsRefused) {
    auto gif = [](uint16_t width, uint16_t height) {
        return Image::Bytes{'G',
                            'I',
                            'F',
                            '8',
                            '9',
                            'a',
                            uint8_t(width),
                            uint8_t(width >> 8),
                            uint8_t(height),
                            uint8_t(height >> 8),
                            0,
                            0,
                            0,
                            0x3b};
    };
    auto jpeg = [](uint16_t width, uint16_t height) {
        auto bytes = makePhoto(16, 16)->jpegData(0.9).value();
        for (size_t i = 2; i + 8 < bytes.size(); ++i) {
            if (bytes[i] != 0xff || bytes[i + 1] != 0xc0) continue; // the frame header
            bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
            break;
        }
        return bytes;
    };
    struct Case {
        const char* name;
        Image::Bytes bytes;
        int keptWidth, keptHeight; // 0 x 0: refused, with `code`
        int code = 4;              // 4: from the header
    };
    const Case cases[] = {
        {"a GIF of 17000 x 1", gif(17000, 1), 0, 0},
        {"a JPEG of 65000 x 65000", jpeg(65000, 65000), 0, 0},
        {"a JPEG of 20000 x 20000", jpeg(20000, 20000), 4096, 4096},
        // A progressive one's decoder holds the header's every coefficient: 676 MB for this one.
        {"a progressive JPEG of 16000 x 16000", test::lyingProgressiveJpeg(16000), 0, 0},
        {"a progressive JPEG of 4000 x 4000", test::lyingProgressiveJpeg(4000), 4000, 4000},
        // Every pixel of a PNG is read: 1.6 billion of one colour are a file of a megabyte.
        {"a PNG of 40000 x 40000", test::solidPng(40000, 40000, 0, 128, 255), 0, 0},
        // Within that, a PNG header that lies is read until its data runs out.
        {"a PNG header of 30000 x 30000 holding one row", test::solidPng(30000, 30000, 0, 128, 255, 1), 0, 0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Image::fromData(std::span<const uint8_t>(c.bytes));
        if (c.keptWidth == 0) {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.error().code, c.code) << image.error().description;
            continue;
        }
        ASSERT_TRUE(image.ok()) << image.error().description;
        EXPECT_EQ(image.value()->pixelWidth(), c.keptWidth);
        EXPECT_EQ(image.value()->pixelHeight(), c.keptHeight);
    }
}

// Columns of opaque red and of green with no alpha at all, `width` x `height`.
std::shared_ptr<Image> redBesideClearGreen(int width, int height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            guint8* p = pixels + y * stride + x * 4;
            const bool red = x % 2 == 0;
            p[0] = red ? 255 : 0, p[1] = red ? 0 : 255, p[2] = 0, p[3] = red ? 255 : 0;
        }
    }
    auto image = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

// A shrunken picture keeps the colours of what shows of it: red columns beside clear green ones come
// out red at half alpha, never the brown of an unweighted mean, whether the decoder shrinks it (a PNG
// of 32768 x 2 comes to 16384 x 1) or it is scaled to a smaller size.
TEST(Image, AShrunkenPictureWithTransparencyKeepsItsColours) {
    auto png = redBesideClearGreen(32768, 2)->pngData();
    ASSERT_TRUE(png.ok());
    auto decoded = Image::fromData(std::span<const uint8_t>(png.value()));
    ASSERT_TRUE(decoded.ok()) << decoded.error().description;
    const auto scaled = redBesideClearGreen(64, 2)->scaledTo({32, 1});
    ASSERT_TRUE(scaled);
    for (const Image* shrunk : {decoded.value().get(), scaled.get()}) {
        SCOPED_TRACE(shrunk->pixelWidth());
        ASSERT_EQ(shrunk->pixelHeight(), 1);
        for (int x : {0, shrunk->pixelWidth() / 2, shrunk->pixelWidth() - 1}) {
            const Color seen = shrunk->pixelAt(x, 0);
            EXPECT_EQ(seen.red, 1.0) << x;
            EXPECT_EQ(seen.green, 0.0) << x;
            EXPECT_NEAR(seen.alpha, 0.5, 0.01) << x;
        }
    }
}

// Seconds `work` takes on this thread.
double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A still picture is its first frame, and its decode is that frame's work however many follow: a GIF
// of one pixel and 50,000 or 200,000 frames (1.15 and 4.6 MB) decodes at once to its first frame's
// red, drawn again after its pixels went as well (gdk-pixbuf's loader, whose work grows with the
// frames times the file's size, took 9 and 175 s). A clear first frame stays clear; a file cut in its
// second frame is still its first.
TEST(Image, AGifIsItsFirstFrameWhateverFramesFollow) {
    const Color red = Color::rgb(255, 0, 0);
    struct Case {
        const char* name;
        Image::Bytes bytes;
        double alpha; // of the first frame
    };
    const Case cases[] = {
        {"one frame", test::framesGif(1), 1},
        {"50,000 frames", test::framesGif(50000), 1},
        {"200,000 frames", test::framesGif(200000), 1},
        {"a clear first frame", test::framesGif(3, test::FirstFrame::Clear), 0},
        {"cut inside its second frame", test::framesGif(2, test::FirstFrame::Red, 19 + 23 + 12), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<std::shared_ptr<Image>> image = Error{};
        const auto bytes = std::make_shared<const Image::Bytes>(c.bytes);
        EXPECT_LT(secondsOf([&] { image = Image::fromEncoded(bytes); }), 1.0);
        ASSERT_TRUE(image.ok()) << image.error().description;
        EXPECT_EQ(image.value()->pixelWidth(), 1);
        EXPECT_EQ(image.value()->pixelAt(0, 0).alpha, c.alpha);
        if (c.alpha > 0) {
            EXPECT_EQ(image.value()->pixelAt(0, 0), red);
        }
    }
}

// A picture refused at its header is stopped there: a PNG that claims 32768 x 32767 pixels of 16-bit
// RGBA and holds 4096 of those rows (6.7 MB, 1 GB of pixel data to inflate) is refused past a caller's
// cap within a moment, its decoder fed no more than the header's neighbourhood (it inflated every row
// it was given: seconds a picture).
TEST(Image, APictureRefusedAtItsHeaderIsNotDecodedFurther) {
    const auto liar = test::clearPng16(32768, 32767, 4096);
    Result<std::shared_ptr<Image>> image = Error{};
    EXPECT_LT(secondsOf([&] {
                  image = Image::fromDataLimited(std::span<const uint8_t>(liar), ImageBounds::kMaxPixels);
              }),
              0.5);
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error().code, 4) << image.error().description;
}

// An image of pixels, not decoded, may be wider than cairo takes: it is not drawn, and nothing
// is written through the surface cairo refused.
TEST(Image, AnImageNoSurfaceTakesDrawsNothing) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 32768, 1); // past what cairo takes
    gdk_pixbuf_fill(pixbuf, 0xff0000ff);
    auto wide = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    EXPECT_EQ(wide->createSurface(), nullptr);
    EXPECT_EQ(drawnMiddle(*wide), Color::clear());
}

// The size a picture is kept at: the longer side at most kMaxSide (16,384), the pixels within the cap, the
// proportions kept, and never a side of no pixels.
TEST(ImageBounds, APictureIsFittedWithinTheSideAndTheCapKeepingAPixelOnEachSide) {
    struct Case {
        uint64_t width, height, cap;
        ImageBounds::PixelSize fitted;
    };
    constexpr uint64_t kMax = ImageBounds::kMaxPixels;
    const Case cases[] = {
        {4096, 4096, kMax, {4096, 4096}},   // at the cap
        {30000, 30000, kMax, {4096, 4096}}, // past it
        {8064, 6048, kMax, {4729, 3547}},   // a phone camera's 48 megapixels, in its 4:3
        {16384, 1, kMax, {16384, 1}},       // at the side
        {33554432, 1, kMax, {16384, 1}},    // very wide, one pixel tall
        {1, 33554432, kMax, {1, 16384}},    // very tall, one pixel wide
        {1000, 1, 100, {100, 1}},           // a small cap: the width gives way
        {1, 1000, 100, {1, 100}},           {0, 0, kMax, {1, 1}},
    };
    for (const Case& c : cases) {
        const auto fitted = ImageBounds::fitted(c.width, c.height, c.cap);
        EXPECT_EQ(fitted, c.fitted) << c.width << " x " << c.height << " within " << c.cap << ": "
                                    << fitted.width << " x " << fitted.height;
    }
}

class NamedImage : public ::testing::Test {
protected:
    void SetUp() override {
        m_old = Bundle::main().root();
        m_dir = std::filesystem::temp_directory_path() / ("veltrox-image-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "images");
        Bundle::setMainRoot(m_dir.string());
        Image::resetForTesting();
    }
    void TearDown() override {
        Image::resetForTesting();
        Bundle::setMainRoot(m_old);
        std::filesystem::remove_all(m_dir);
    }
    void put(const std::string& file, int w, int h) {
        ASSERT_TRUE(makeQuadrants(w, h, false)->writePng((m_dir / "images" / file).string()).ok());
    }
    std::filesystem::path m_dir;
    std::string m_old;
};

TEST_F(NamedImage, FindsPlainAndScaledFilesAndRemembersMissingNames) {
    put("404.png", 30, 20);
    put("default_head_img@2x.png", 120, 120);
    put("photo.jpg.png", 2, 2);

    auto plain = Image::named("404");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), (Size{30, 20}));
    EXPECT_EQ(Image::named("404.png")->size(), (Size{30, 20}));
    EXPECT_EQ(Image::named("404"), plain) << "named images are cached";

    auto head = Image::named("default_head_img");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->scale(), 2.0);
    EXPECT_EQ(head->size(), (Size{60, 60}));
    EXPECT_EQ(Image::named("default_head_img.png")->scale(), 2.0)
        << "a name with \".png\" finds its @2x file";

    EXPECT_EQ(Image::named("first_start_3"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);
    EXPECT_EQ(Image::missingNames(), (std::vector<std::string>{"first_start_3", ""}));
}

TEST_F(NamedImage, ALargePictureIsKeptOnlyWhileHeldAndItsGoingTrimsTheHeapOnce) {
    test::TestEnvironment env; // the main loop the trim runs on
    Bundle::setMainRoot(m_dir.string());
    put("icon.png", 100, 100);       // 40 KB of pixels: kept for good
    put("guide_page.png", 512, 512); // a megabyte: kept while held
    put("launch_page.png", 640, 480);
    put("popup_art.png", 300, 300); // a pop-up's picture, 360 KB: kept while held too

    std::weak_ptr<Image> icon = Image::named("icon");
    EXPECT_FALSE(icon.expired()) << "a small image stays cached";
    EXPECT_EQ(Image::named("icon"), icon.lock());

    auto guide = Image::named("guide_page");
    ASSERT_TRUE(guide);
    EXPECT_EQ(Image::named("guide_page"), guide) << "shared while held";
    EXPECT_TRUE(guide->canDropPixels()) << "a large picture keeps its file's bytes";
    EXPECT_FALSE(icon.lock()->canDropPixels()) << "an icon keeps its pixels";
    const Color middle = guide->pixelAt(300, 200);
    env.advance(ImageSweep::kUndrawnSeconds);
    EXPECT_FALSE(guide->holdsPixels()) << "held but not drawn: its pixels go";
    EXPECT_EQ(guide->pixelAt(300, 200), middle) << "and come back the same";
    std::weak_ptr<Image> launch = Image::named("launch_page");
    EXPECT_TRUE(launch.expired()) << "nothing held it: it went at once";
    std::weak_ptr<Image> popup = Image::named("popup_art");
    EXPECT_TRUE(popup.expired()) << "a pop-up's picture goes with its pop-up";

    ASSERT_TRUE(env.runUntilIdle());
    const uint64_t trims = HeapTrim::trimsForTesting();
    std::weak_ptr<Image> held = guide;
    guide.reset();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims) << "not in the turn that freed it";
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1) << "one trim for the pictures freed before it";

    // A large image of no name (a web page's snapshot, made for every drawing) asks for no trim.
    {
        auto snapshot = Image::fromFile((m_dir / "images" / "guide_page.png").string());
        ASSERT_TRUE(snapshot.ok() && snapshot.value());
    }
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1) << "a trim for a picture no screen was shown";

    auto again = Image::named("guide_page");
    ASSERT_TRUE(again) << "decoded again when asked again";
    EXPECT_EQ(again->pixelWidth(), 512);
    EXPECT_TRUE(Image::missingNames().empty());
}

TEST_F(NamedImage, APictureThatGoesWithTheTasksALoopResetDropsStillTrimsOnce) {
    put("guide_page.png", 512, 512);
    {
        test::TestEnvironment env;
        Bundle::setMainRoot(m_dir.string());
        auto guide = Image::named("guide_page");
        ASSERT_TRUE(guide);
        platform::RunLoop::main().post([guide] {}); // never runs: the reset drops it, and the picture
        guide.reset();
    } // goes from inside the reset, asking for its trim there
    test::TestEnvironment env;
    Bundle::setMainRoot(m_dir.string());
    ASSERT_TRUE(env.runUntilIdle());
    const uint64_t trims = HeapTrim::trimsForTesting();
    std::weak_ptr<Image> again = Image::named("guide_page");
    EXPECT_TRUE(again.expired());
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + 1)
        << "the trim asked for in the reset does not stand in the way";
}
