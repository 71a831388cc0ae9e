#include "platform/graphics/ImageSweep.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDecoder.h"
#include "tests/support/TestEnvironment.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr double kUndrawn = ImageSweep::kUndrawnSeconds;

// A news-like picture: gradients, stripes and an alpha edge, so a wrong decode shows.
std::shared_ptr<Image> makePicture(int w, int h, bool alpha) {
    Canvas canvas({static_cast<double>(w), static_cast<double>(h)}, 1.0,
                  alpha ? Opacity::Transparent : Opacity::Opaque);
    for (int x = 0; x < w; x += 4) {
        canvas.setFillColor(Color::rgb(x * 255 / w, 90 + (x / 4 % 2) * 80, 255 - x * 255 / w));
        canvas.fillRect(Rect(x, 0, 4, h * 0.8));
    }
    canvas.setFillColor(Color::rgb(250, 200, 30, 0.5));
    canvas.fillRect(Rect(w * 0.2, h * 0.3, w * 0.5, h * 0.6), 6);
    return canvas.makeImage();
}

std::shared_ptr<const Image::Bytes> encoded(const Image& image, bool jpeg) {
    auto bytes = jpeg ? image.jpegData(0.8) : image.pngData();
    EXPECT_TRUE(bytes.ok());
    return std::make_shared<const Image::Bytes>(bytes.value());
}

// What a view showing `image` at three quarters of its size draws, as PNG bytes.
Image::Bytes rendered(const Image& image) {
    const Size size{std::round(image.size().width * 0.75), std::round(image.size().height * 0.75)};
    Canvas canvas(size);
    canvas.drawImage(image, Rect({0, 0}, size));
    return canvas.makeImage()->pngData().value();
}

// Holds the image decoder's queue from construction until release() (within the real-time cap), so a
// test sees what the main thread does while a decode waits.
class DecoderHold {
public:
    DecoderHold() {
        ImageDecoder::queue().async([this] {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::duration<double>(test::TestEnvironment::kRealTimeWait),
                               [this] { return m_released; });
        });
    }
    ~DecoderHold() { release(); }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

// Whether two renderings show the same picture: their premultiplied channels differ by at most
// `tolerance` on average (a stand-in scaled by another filter differs at sharp edges only).
bool lookAlike(const Image::Bytes& a, const Image::Bytes& b, double tolerance) {
    auto first = Image::fromData(std::span<const uint8_t>(a));
    auto second = Image::fromData(std::span<const uint8_t>(b));
    if (!first.ok() || !second.ok() || first.value()->pixelWidth() != second.value()->pixelWidth())
        return false;
    double difference = 0;
    int count = 0;
    for (int y = 0; y < first.value()->pixelHeight(); ++y) {
        for (int x = 0; x < first.value()->pixelWidth(); ++x, count += 4) {
            const Color p = first.value()->pixelAt(x, y), q = second.value()->pixelAt(x, y);
            difference += std::abs(p.red * p.alpha - q.red * q.alpha) +
                          std::abs(p.green * p.alpha - q.green * q.alpha) +
                          std::abs(p.blue * p.alpha - q.blue * q.alpha) + std::abs(p.alpha - q.alpha);
        }
    }
    return count > 0 && difference / count <= tolerance;
}

struct Kind {
    const char* name;
    bool jpeg;
    bool alpha;
};
const Kind kKinds[] = {{"JPEG photo", true, false}, {"PNG with alpha", false, true}};

class ImageSweepTest : public testing::Test {
protected:
    test::TestEnvironment env;
};

} // namespace

TEST_F(ImageSweepTest, APictureNotDrawnForAWhileGivesItsPixelsBackAndDrawsAgainTheSame) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto bytes = encoded(*makePicture(96, 54, kind.alpha), kind.jpeg);
        auto made = Image::fromEncoded(bytes, 0, 2.0);
        ASSERT_TRUE(made.ok());
        auto image = made.value();
        ASSERT_TRUE(image->canDropPixels());
        EXPECT_EQ(image->encodedByteCount(), bytes->size());
        const Image::Bytes before = rendered(*image);
        const Color corner = image->pixelAt(95, 0);
        const uint64_t trims = HeapTrim::trimsForTesting();

        env.advance(kUndrawn);
        EXPECT_FALSE(image->holdsPixels()) << "not drawn for the whole while";
        EXPECT_EQ(ImageSweep::watchedCount(), 0u);
        EXPECT_EQ(env.loop().pendingTimerCount(), 0u) << "nothing left to sweep: no wake-up";
        EXPECT_GE(HeapTrim::trimsForTesting(), trims + 1) << "the heap is trimmed after the drop";
        EXPECT_EQ(image->size(), (Size{48, 27})) << "size, scale and alpha are known without pixels";
        EXPECT_EQ(image->hasAlpha(), kind.alpha);

        rendered(*image); // asks for the pixels, decoded off the main thread
        ASSERT_TRUE(env.runUntilIdle());
        EXPECT_EQ(rendered(*image), before) << "drawn again, pixel for pixel";
        EXPECT_TRUE(image->holdsPixels());
        EXPECT_EQ(image->pixelAt(95, 0), corner);
        EXPECT_EQ(ImageSweep::watchedCount(), 1u) << "watched again with its pixels";
        env.advance(kUndrawn);
        EXPECT_FALSE(image->holdsPixels()) << "and given back again";
    }
}

// A picture drawn again on the main thread after its pixels went is decoded off it: while the image
// decoder's queue is held, the drawing returns with the picture's stand-in (what it showed, made at the
// size it was drawn when the pixels went; a picture never drawn, its view off screen, at its own size
// within Image::kStandInPixels) and nothing is decoded on the main thread; once the queue runs, the
// pixels are back and draw pixel for pixel. Before, each drawing decoded on the main thread, however
// long it took (and then a picture never drawn drew nothing at all while it waited).
TEST_F(ImageSweepTest, APictureDrawnAgainIsDecodedOffTheMainThreadItsStandInDrawnMeanwhile) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto image = Image::fromEncoded(encoded(*makePicture(96, 54, kind.alpha), kind.jpeg)).value();
        auto large = encoded(*makePicture(480, 270, kind.alpha), kind.jpeg);
        auto undrawn = Image::fromEncoded(large).value();
        const Image::Bytes before = rendered(*image);
        const Image::Bytes undrawnBefore = rendered(*Image::fromEncoded(large).value());
        env.advance(kUndrawn);
        ASSERT_TRUE(env.runUntilIdle()); // the stand-in is made off the main thread
        ASSERT_FALSE(image->holdsPixels());
        ASSERT_FALSE(undrawn->holdsPixels());
        {
            DecoderHold hold;
            const Image::Bytes meanwhile = rendered(*image);
            EXPECT_FALSE(image->holdsPixels()) << "decoded on the main thread";
            EXPECT_TRUE(lookAlike(meanwhile, before, 0.03)) << "the stand-in shows what was drawn";
            EXPECT_TRUE(lookAlike(rendered(*undrawn), undrawnBefore, 0.03)) << "its own stand-in";
            EXPECT_FALSE(undrawn->holdsPixels());
        }
        ASSERT_TRUE(env.runUntilIdle());
        EXPECT_TRUE(image->holdsPixels());
        EXPECT_TRUE(undrawn->holdsPixels());
        EXPECT_EQ(rendered(*image), before);
        EXPECT_EQ(rendered(*undrawn), undrawnBefore);
    }
}

// The moment between a sweep and the stand-in's making, the pixels that went stand in: a picture
// whose view comes back at once never draws a blank (it did before, with nothing to stand in yet).
TEST_F(ImageSweepTest, APictureDrawnBeforeItsStandInIsMadeDrawsThePixelsThatWent) {
    auto image = Image::fromEncoded(encoded(*makePicture(96, 54, true), false)).value();
    const Image::Bytes before = rendered(*image);
    DecoderHold hold;
    env.advance(kUndrawn);
    ASSERT_FALSE(image->holdsPixels());
    EXPECT_EQ(rendered(*image), before);
    EXPECT_FALSE(image->holdsPixels()) << "decoded on the main thread";
    hold.release();
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_TRUE(image->holdsPixels());
}

// A picture scrolled away and back many times, at every moment of its going (decoder held or
// running, stand-in made or not yet), always draws the picture, and pixel for pixel once settled;
// pictures freed while their decode or their stand-in waits on the queue are left alone by it.
TEST_F(ImageSweepTest, PixelsThatGoAndComeBackManyTimesNeverDrawABlank) {
    auto bytes = encoded(*makePicture(300, 200, true), false);
    auto image = Image::fromEncoded(bytes).value();
    const Image::Bytes before = rendered(*image);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        image->markOffScreen();
        std::optional<DecoderHold> hold;
        if (round % 2 == 0) hold.emplace(); // the stand-in not made yet
        env.advance(ImageSweep::kOffScreenSeconds);
        ASSERT_FALSE(image->holdsPixels());
        if (round % 3 == 0) hold.reset(); // the decode races the drawing
        EXPECT_TRUE(lookAlike(rendered(*image), before, 0.03));
        auto freed = Image::fromEncoded(bytes).value();
        rendered(*freed);
        env.advance(kUndrawn);
        rendered(*freed); // its decode waits behind the hold
        freed.reset();
        hold.reset();
        ASSERT_TRUE(env.runUntilIdle());
    }
    rendered(*image); // asks for the pixels once more
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_TRUE(image->holdsPixels());
    EXPECT_EQ(rendered(*image), before);
}

TEST_F(ImageSweepTest, APictureDrawnWithinTheWhileKeepsItsPixels) {
    auto image = Image::fromEncoded(encoded(*makePicture(40, 30, false), true)).value();
    rendered(*image);
    env.advance(kUndrawn - 1);
    rendered(*image); // a screen drawn again: the picture is on it
    env.advance(kUndrawn - 1);
    EXPECT_TRUE(image->holdsPixels()) << "drawn " << kUndrawn - 1 << " s ago";
    rendered(*image);
    env.advance(kUndrawn - 1);
    EXPECT_TRUE(image->holdsPixels());
    env.advance(1);
    EXPECT_FALSE(image->holdsPixels()) << "not drawn for " << kUndrawn << " s";

    // Reading the pixels off the main thread brings them back too, counted from when the main loop
    // next turns.
    std::thread([&] { EXPECT_EQ(image->pixelAt(0, 0).alpha, 1.0); }).join();
    EXPECT_TRUE(image->holdsPixels());
    env.advance(kUndrawn - 1);
    EXPECT_TRUE(image->holdsPixels());
    env.advance(1);
    EXPECT_FALSE(image->holdsPixels());
}

// Flat art (a banner: a few kilobytes of file for a few hundred kilobytes of pixels) decodes again
// in under a millisecond and goes after a couple of seconds undrawn; a photo waits the whole while, as does
// flat art too large to decode at once.
TEST_F(ImageSweepTest, FlatArtThatDecodesInAMomentGoesSooner) {
    auto flat = [](int w, int h) {
        Canvas canvas({double(w), double(h)}, 1.0, Opacity::Opaque);
        canvas.setFillColor(Color::rgb(40, 170, 80));
        canvas.fillRect(Rect(0, 0, w, h));
        canvas.setFillColor(Color::white());
        canvas.fillRect(Rect(w * 0.25, h * 0.25, w * 0.5, h * 0.5), 12);
        return Image::fromEncoded(encoded(*canvas.makeImage(), false)).value();
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Image>()> make;
        double undrawn;
        std::shared_ptr<Image> image = nullptr;
    };
    Case cases[] = {{"a flat banner", [&] { return flat(750, 186); }, ImageSweep::kQuickUndrawnSeconds},
                    {"a photo",
                     [] { return Image::fromEncoded(encoded(*makePicture(750, 186, false), true)).value(); },
                     kUndrawn},
                    {"a flat full-screen picture", [&] { return flat(750, 1334); }, kUndrawn}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.image = c.make(); // made now: a picture the cases before left undrawn would go meanwhile
        EXPECT_EQ(ImageSweep::undrawnSecondsFor(*c.image), c.undrawn);
        const Image::Bytes before = rendered(*c.image);
        env.advance(c.undrawn - 1);
        EXPECT_TRUE(c.image->holdsPixels());
        env.advance(1);
        EXPECT_FALSE(c.image->holdsPixels());
        rendered(*c.image);
        ASSERT_TRUE(env.runUntilIdle());
        EXPECT_EQ(rendered(*c.image), before);
    }
}

TEST_F(ImageSweepTest, ImagesThatCannotBeDecodedAgainNeverGiveTheirPixelsBack) {
    auto picture = makePicture(40, 30, true);
    auto droppable = Image::fromEncoded(encoded(*picture, false)).value();
    auto pixbuf = picture->pixbuf();
    struct Case {
        const char* name;
        std::shared_ptr<Image> image;
    };
    const Case cases[] = {
        {"decoded from bytes", Image::fromData(std::span<const uint8_t>(*encoded(*picture, false))).value()},
        {"bundle image", Image::named("message_icon")},
        {"from a pixbuf", Image::fromPixbuf(pixbuf.get())},
        {"drawn on a canvas", picture},
        {"scaled from a droppable one", droppable->scaledTo({20, 15})},
        {"cropped from a droppable one", droppable->cropped(Rect(0, 0, 20, 15))},
    };
    droppable.reset();
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image) << c.name;
        EXPECT_FALSE(c.image->canDropPixels()) << c.name;
        EXPECT_EQ(c.image->encodedByteCount(), 0u) << c.name;
    }
    EXPECT_EQ(ImageSweep::watchedCount(), 0u);
    env.advance(10 * kUndrawn);
    for (const Case& c : cases)
        EXPECT_TRUE(c.image->holdsPixels()) << c.name;
    EXPECT_EQ(env.loop().pendingTimerCount(), 0u) << "no sweep armed for them";
}

TEST_F(ImageSweepTest, ATemplateCopySharesTheBytesAndGivesItsPixelsBackOnItsOwn) {
    auto original = Image::fromEncoded(encoded(*makePicture(40, 30, true), false)).value();
    const Image::Bytes shape = rendered(*original);
    auto tinted = original->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate);
    ASSERT_TRUE(tinted->canDropPixels());
    EXPECT_EQ(tinted->encodedByteCount(), original->encodedByteCount());
    env.advance(kUndrawn / 2);
    rendered(*original);
    env.advance(kUndrawn / 2);
    EXPECT_FALSE(tinted->holdsPixels());
    EXPECT_TRUE(original->holdsPixels());
    rendered(*tinted);
    ASSERT_TRUE(env.runUntilIdle());
    EXPECT_EQ(rendered(*tinted), shape);
}

TEST_F(ImageSweepTest, APixbufHandedOutOutlivesTheDropOfItsImagesPixels) {
    const auto picture = makePicture(64, 48, true);
    auto image = Image::fromEncoded(encoded(*picture, false)).value();
    std::shared_ptr<GdkPixbuf> held = image->pixbuf();
    env.advance(kUndrawn);
    ASSERT_FALSE(image->holdsPixels());
    auto copy = Image::fromPixbuf(held.get());
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(copy->pixelAt(x, y), picture->pixelAt(x, y)) << x << "," << y;
}

// Readers on other threads draw and read the picture while the main loop's sweeps drop its
// pixels over and over: every read sees the picture's pixels (and the sanitizers see no race).
TEST_F(ImageSweepTest, SweepsRacingBackgroundReadersAreSafe) {
    const auto picture = makePicture(64, 48, true);
    auto image = Image::fromEncoded(encoded(*picture, false)).value();
    const Image::Bytes expected = rendered(*picture);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, wrong{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&, r] {
            while (!done) {
                bool ok = true;
                switch (r) {
                case 0:
                    ok = image->pixelAt(33, 20) == picture->pixelAt(33, 20);
                    break;
                case 1:
                    ok = rendered(*image) == expected;
                    break;
                default:
                    ok = image->pngData().ok() && image->scaledTo({32, 24}) != nullptr;
                    break;
                }
                if (!ok) ++wrong;
                ++reads;
            }
        });
    }
    const uint64_t trims = HeapTrim::trimsForTesting();
    constexpr int rounds = 30;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        // A reader has brought the pixels back and the sweep is armed: it drops them after the while.
        ASSERT_TRUE(
            env.runUntil([&] { return image->holdsPixels() && env.loop().pendingTimerCount() == 1; }));
        env.advance(kUndrawn);
    }
    done = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(HeapTrim::trimsForTesting(), trims + rounds) << "one drop (and trim) a round";
}
