/*
 * Draws simple shapes on small canvases, turns each canvas into an image and checks single pixels
 * of it. Colours, widths, caps, blend modes, clips and transforms are state that applies to later
 * drawing, so each test sets them before the call they should affect. Pixels are compared exactly
 * where full coverage is expected, and through near() where blending, scaling or edges may round.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const Color red = Color::rgb(255, 0, 0);
const Color blue = Color::rgb(0, 0, 255);

// Each channel may differ by 0.02, about 5 steps of 255. Alpha is compared too, so a clear pixel
// never passes for an opaque colour.
bool near(Color a, Color b, double tolerance = 0.02) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

} // namespace

TEST(Canvas, RoundCapsReachPastTheEndsOfALineAndButtCapsDoNot) {
    struct Case {
        LineCap cap;
        bool paintedBeyondEnd;
    };
    for (Case c : {Case{LineCap::Round, true}, Case{LineCap::Butt, false}, Case{LineCap::Square, true}}) {
        Canvas canvas({40, 20});
        canvas.setStrokeColor(blue);
        canvas.setLineWidth(10);
        canvas.setLineCap(c.cap);
        // The stroke covers y 5 to 15 and x 10 to 30. Round and square caps add half the width, 5,
        // at each end and so reach x 5, which takes in the pixel at x 7; a butt cap stops at 10.
        canvas.strokeLine({10, 10}, {30, 10});
        auto image = canvas.makeImage();
        EXPECT_TRUE(near(image->pixelAt(20, 10), blue));
        EXPECT_EQ(near(image->pixelAt(7, 10), blue), c.paintedBeyondEnd) << static_cast<int>(c.cap);
        EXPECT_EQ(image->pixelAt(20, 2).alpha, 0.0) << "outside the width";
    }
}

TEST(Canvas, ClearBlendErasesWhatLiesUnderTheStroke) {
    Canvas canvas({30, 30});
    canvas.setFillColor(red);
    canvas.fillRect(Rect(0, 0, 30, 30));
    canvas.setBlendMode(BlendMode::Clear);
    canvas.setLineCap(LineCap::Round);
    canvas.setLineWidth(4);
    // Clears y 13 to 17 whatever the stroke colour is, so row 15 loses its red and row 5 keeps it.
    canvas.strokeLine({0, 15}, {30, 15});
    auto image = canvas.makeImage();
    EXPECT_EQ(image->pixelAt(15, 15).alpha, 0.0);
    EXPECT_EQ(image->pixelAt(15, 5), red);
}

TEST(Canvas, RoundedRectLeavesItsCornersEmpty) {
    Canvas canvas({40, 40});
    canvas.setFillColor(red);
    // With a radius of 12 the corner pixel (1, 1) lies about 15 from the arc's centre at (12, 12),
    // so it stays outside the shape.
    canvas.fillRect(Rect(0, 0, 40, 40), 12);
    canvas.setStrokeColor(blue);
    canvas.setLineWidth(2);
    // The stroke straddles the edge: at width 2 the top side covers y 9 to 11, so the pixel at y
    // 10 is wholly blue.
    canvas.strokeRect(Rect(10, 10, 20, 20));
    auto image = canvas.makeImage();
    EXPECT_EQ(image->pixelAt(1, 1).alpha, 0.0);
    EXPECT_EQ(image->pixelAt(38, 38).alpha, 0.0);
    EXPECT_EQ(image->pixelAt(20, 2), red);
    EXPECT_EQ(image->pixelAt(20, 10), blue);
    EXPECT_EQ(image->pixelAt(20, 20), red) << "stroking leaves the inside alone";
}

TEST(Canvas, DrawsAnImageScaledIntoARectAndKeepsItsLastDrawing) {
    Canvas first({10, 10});
    first.setFillColor(red);
    first.fillRect(Rect(0, 0, 5, 10));
    auto halfRed = first.makeImage();

    // At scale 2 the size stays 40 x 20 but the image is 80 pixels wide. pixelAt counts pixels, so
    // x 10 falls in the red left half and x 70 in the clear right half.
    Canvas canvas({40, 20}, 2.0);
    canvas.drawImage(*halfRed, Rect(0, 0, 40, 20));
    auto image = canvas.makeImage();
    EXPECT_EQ(image->size(), (Size{40, 20}));
    EXPECT_EQ(image->pixelWidth(), 80);
    EXPECT_TRUE(near(image->pixelAt(10, 20), red));
    EXPECT_EQ(image->pixelAt(70, 20).alpha, 0.0);
}

TEST(Canvas, TransparencyLayerAppliesItsAlphaOnceToOverlappingShapes) {
    Canvas canvas({20, 20});
    canvas.beginTransparencyLayer(0.5);
    canvas.setFillColor(red);
    canvas.fillRect(Rect(0, 0, 20, 20));
    // Overlaps the first rectangle. If each shape took the alpha by itself, this corner would come
    // to 0.5 + 0.5 x 0.5 = 0.75 instead of 0.5.
    canvas.fillRect(Rect(0, 0, 10, 10));
    canvas.endTransparencyLayer();
    auto image = canvas.makeImage();
    EXPECT_TRUE(near(image->pixelAt(5, 5), red.withAlpha(0.5)));
    EXPECT_TRUE(near(image->pixelAt(15, 15), red.withAlpha(0.5)));
}

TEST(Canvas, OpaqueCanvasStartsBlackAndMakesImagesWithoutAlpha) {
    Canvas canvas({4, 4}, 1.0, Opacity::Opaque);
    auto image = canvas.makeImage();
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->pixelAt(0, 0), Color::black());
}

TEST(Canvas, ClipAndTransformsApplyToLaterDrawing) {
    Canvas canvas({20, 20});
    canvas.save();
    canvas.translate(10, 0);
    // Given in the translated coordinates, so it covers x 10 to 15 of the canvas. The fill below
    // spans the canvas's whole width, and only the clip keeps x 5 and x 16 clear.
    canvas.clip(Rect(0, 0, 5, 20));
    canvas.setFillColor(red);
    canvas.fillRect(Rect(-10, 0, 40, 20));
    canvas.restore();
    canvas.fillRect(Rect(0, 18, 2, 2)); // restored fill colour is the default black
    auto image = canvas.makeImage();
    EXPECT_EQ(image->pixelAt(5, 5).alpha, 0.0);
    EXPECT_EQ(image->pixelAt(12, 5), red);
    EXPECT_EQ(image->pixelAt(16, 5).alpha, 0.0);
    EXPECT_EQ(image->pixelAt(0, 19), Color::black());
}
