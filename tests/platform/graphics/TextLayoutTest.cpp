#include "platform/graphics/TextLayout.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;

// Sizes are compared with tolerances wide enough for another release of the same font and of
// Pango, and narrow enough to catch a wrong font, size or line count.
TEST(TextLayout, TheSystemFontIsTheBundlesCjkFace) {
    EXPECT_EQ(TextLayout::systemFontFamily(), "WenQuanYi Micro Hei");
    EXPECT_EQ(TextLayout::resolvedFamily(Font::systemFont(14)), "WenQuanYi Micro Hei");
}

TEST(TextLayout, CjkTextAdvancesByAboutTheFontSizePerCharacter) {
    Size size = TextLayout("加载中加载中", Font::systemFont(20)).size();
    EXPECT_NEAR(size.width, 120, 2);
    double line = TextLayout::lineHeight(Font::systemFont(20));
    EXPECT_NEAR(size.height, line, 0.01);
    EXPECT_GT(line, 20);
    EXPECT_LT(line, 30);
    EXPECT_NEAR(TextLayout::lineHeight(Font::systemFont(10)) * 2, line, 0.5) << "heights scale with the size";
}

TEST(TextLayout, WrapsAtTheWidthAndCountsLimitedLines) {
    const Font font = Font::systemFont(10);
    const double line = TextLayout::lineHeight(font);
    const std::string text = "一二三四五六七八九十一二三四五六七八九十"; // 200 points on one line
    struct Case {
        double maxWidth;
        int numberOfLines;
        double spacing;
        int lines;
    };
    for (Case c : {Case{0, 0, 0, 1}, Case{100, 0, 0, 2}, Case{45, 0, 0, 5}, Case{45, 2, 0, 2},
                   Case{45, 0, 3, 5}, Case{45, 3, 3, 3}}) {
        TextLayout::Options options;
        options.maxWidth = c.maxWidth;
        options.numberOfLines = c.numberOfLines;
        options.lineSpacing = c.spacing;
        TextLayout layout(text, font, options);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.maxWidth << " " << c.numberOfLines;
        EXPECT_NEAR(layout.size().height, c.lines * line + (c.lines - 1) * c.spacing, 0.5)
            << c.maxWidth << " " << c.numberOfLines << " " << c.spacing;
        if (c.maxWidth > 0) {
            EXPECT_LE(layout.size().width, c.maxWidth);
        }
    }
}

TEST(TextLayout, LineBreaksInTheTextStartNewLinesAndTheLimitCountsAllOfThem) {
    const Font font = Font::systemFont(12);
    TextLayout all("第一行\n第二行\n第三行", font);
    EXPECT_EQ(all.lineCount(), 3);
    TextLayout::Options options;
    options.maxWidth = 200;
    options.numberOfLines = 2;
    options.truncateTail = true;
    TextLayout two("第一行\n第二行\n第三行", font, options);
    EXPECT_EQ(two.lineCount(), 2);
    EXPECT_NEAR(two.size().height, 2 * TextLayout::lineHeight(font), 0.5);
}

namespace {

// The layout drawn in black on a clear canvas of `size`, as its pixels' alpha.
std::vector<double> drawn(const TextLayout& layout, Size size) {
    Canvas canvas(size);
    layout.draw(canvas, {0, 0}, Color::black());
    auto image = canvas.makeImage();
    std::vector<double> alpha;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x)
            alpha.push_back(image->pixelAt(x, y).alpha);
    return alpha;
}

} // namespace

// A label's text cut at its last line says so with "…" at the end of that line, whatever ends the
// lines before: a wrap, a line feed, CR LF or U+2029. Each cut text is drawn exactly as the text it
// should show, laid out whole; one that only trails blank lines past the label's lines is whole.
TEST(TextLayout, ATextCutAtTheLastLineShownEndsThatLineInAnEllipsis) {
    struct Case {
        const char* what;
        std::string text;
        int numberOfLines;
        std::string shown; // as drawn, laid out whole
        bool cut;
    };
    const Case cases[] = {
        {"three lines in two", "第一行\n第二行\n第三行", 2, "第一行\n第二行…", true},
        {"apart by CR LF", "第一行\r\n第二行\r\n第三行", 2, "第一行\n第二行…", true},
        {"apart by U+2029", "第一行\u2029第二行\u2029第三行", 2, "第一行\n第二行…", true},
        {"two paragraphs in one line", "标题\n正文", 1, "标题…", true},
        {"an empty line last shown", "第一行\n\n第三行", 2, "第一行\n…", true},
        {"a wrapped paragraph ends on the last line", "一二三四五六七\n八", 2, "一二三四五\n六七…", true},
        {"a full last line gives way to the ellipsis", "一二三四五六七八九十\n八", 2, "一二三四五\n六七八九…",
         true},
        {"a full last paragraph leaves no room after it", "第一行\n一二三四五\n八", 2, "第一行\n一二三四…",
         true},
        {"spaces before the ellipsis go", "ab\ncd  \nef", 2, "ab\ncd…", true},
        {"as many paragraphs as lines", "第一行\n第二行", 2, "第一行\n第二行", false},
        {"blank lines after the last shown", "第一行\n第二行\n\n \r\n", 2, "第一行\n第二行", false},
    };
    const Font font = Font::systemFont(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout::Options options;
        options.maxWidth = 52; // five characters of the font and a little
        options.numberOfLines = c.numberOfLines;
        options.truncateTail = true;
        TextLayout cut(c.text, font, options);
        TextLayout whole(c.shown, font);
        EXPECT_EQ(cut.lineCount(), whole.lineCount());
        EXPECT_EQ(cut.isCut(), c.cut);
        EXPECT_LE(cut.size().width, options.maxWidth);
        EXPECT_TRUE(drawn(cut, {60, 40}) == drawn(whole, {60, 40})) << "not drawn as " << c.shown;
    }
}

// A text from outside may be of any size: a layout takes only what a screen could show of it, so
// that no text holds the main thread (Pango's work grows with the square of the paragraphs), and
// says it is cut. A text within that shows whole.
TEST(TextLayout, AHostileTextIsLaidOutOnlyAsFarAsAScreenShows) {
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        int numberOfLines;
    };
    const Case cases[] = {
        {"100,000 lines", repeat("一\n", 100000), 0},
        {"100,000 lines in a label of two", repeat("一\n", 100000), 2},
        {"100,000 paragraphs apart by U+2029", repeat("一\u2029", 100000), 0},
        {"100,000 lines ended by CR LF", repeat("一\r\n", 100000), 0},
        {"a megabyte in one paragraph", repeat("长", 350000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout::Options options;
        options.maxWidth = 300;
        options.numberOfLines = c.numberOfLines;
        options.truncateTail = true;
        const auto start = std::chrono::steady_clock::now();
        TextLayout layout(c.text, Font::systemFont(15), options);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 2.0);
        EXPECT_TRUE(layout.isCut());
        if (c.numberOfLines) {
            EXPECT_EQ(layout.lineCount(), c.numberOfLines);
        }
    }

    TextLayout::Options options;
    options.maxWidth = 300;
    TextLayout whole(repeat("一\n", 299) + "一", Font::systemFont(15), options);
    EXPECT_EQ(whole.lineCount(), 300);
    EXPECT_FALSE(whole.isCut());
}

TEST(TextLayout, EmptyAndInvalidText) {
    EXPECT_EQ(TextLayout("", Font::systemFont(12)).size(), (Size{0, 0}));
    Size invalid = TextLayout(std::string("a\xff\xfe"
                                          "b"),
                              Font::systemFont(12))
                       .size();
    EXPECT_GT(invalid.width, 0);
}

TEST(TextLayout, DrawsInTheColourWithinTheMeasuredBox) {
    const Font font = Font::boldSystemFont(30);
    TextLayout layout("田田", font);
    Canvas canvas({100, 60});
    layout.draw(canvas, {10, 10}, Color::rgb(255, 0, 0));
    auto image = canvas.makeImage();
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (image->pixelAt(x, y).alpha < 0.5) continue;
            bool within =
                x >= 10 && x < 10 + layout.size().width + 1 && y >= 10 && y < 10 + layout.size().height + 1;
            (within ? inside : outside)++;
            EXPECT_GT(image->pixelAt(x, y).red, 0.9);
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST(TextLayout, SpansSetFontAndColourOfTheirStretch) {
    const Font small = Font::systemFont(10);
    const std::string text = "小大"; // three bytes each
    TextLayout plain(text, small);
    TextLayout::Options options;
    options.spans.push_back({3, 6, Font::systemFont(30), Color::rgb(0, 0, 255)});
    TextLayout mixed(text, small, options);
    EXPECT_NEAR(mixed.size().width, plain.size().width + 20, 2);
    EXPECT_GT(mixed.size().height, 2 * plain.size().height);

    Canvas canvas({60, 60});
    mixed.draw(canvas, {0, 0}, Color::rgb(255, 0, 0));
    auto image = canvas.makeImage();
    int red = 0, blue = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            Color c = image->pixelAt(x, y);
            if (c.alpha < 0.5) continue;
            if (x < 10 && c.red > 0.9 && c.blue < 0.1) ++red;
            if (x >= 10 && c.blue > 0.9 && c.red < 0.1) ++blue;
        }
    }
    EXPECT_GT(red, 3);
    EXPECT_GT(blue, 30);
}

TEST(TextLayout, TheDefaultMeasurerGivesTheLayoutsSizes) {
    const Font font = Font::systemFont(16);
    Size measured = TextMeasurer::current().measure("第一行\n第二行", font, 0, 0, 2);
    TextLayout::Options options;
    options.lineSpacing = 2;
    EXPECT_EQ(measured, TextLayout("第一行\n第二行", font, options).size());
    EXPECT_NEAR(measured.width, 48, 2);
    EXPECT_EQ(TextMeasurer::current().lineHeight(font), TextLayout::lineHeight(font));
}

namespace {

// Pixels with ink (any alpha) in the columns [x0, x1) of `image`.
int inkIn(const Image& image, int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = x0; x < std::min(x1, image.pixelWidth()); ++x)
            if (image.pixelAt(x, y).alpha > 0.3) ++ink;
    return ink;
}

} // namespace

// The system font claims "℃" but its glyph is blank: the sign is drawn from a font that has it.
TEST(TextLayout, ACharacterTheFontDrawsBlankFallsBackToAFontThatDrawsIt) {
    const Font font = Font::systemFont(20);
    TextLayout degrees("8℃", font);
    EXPECT_TRUE(degrees.missingGlyphs().empty());
    TextLayout digit("8", font);
    Canvas canvas({80, 40});
    degrees.draw(canvas, {0, 0}, Color::black());
    auto image = canvas.makeImage();
    const int after = int(std::ceil(digit.size().width)) + 1;
    EXPECT_GT(inkIn(*image, after, 80), 20) << "the degree sign leaves ink after the digit";
    EXPECT_GT(degrees.size().width, digit.size().width + 10);
    EXPECT_NEAR(degrees.size().height, TextLayout::lineHeight(font), 2)
        << "one line of about the font's height";
}

TEST(TextLayout, ListsTheCharactersNoFontDraws) {
    struct Case {
        std::string text;
        std::vector<std::string> missing;
    };
    for (const Case& c : {Case{"最高气温8℃，早晚温差较大。", {}}, Case{"空格　与\t制表符 ", {}},
                          Case{"私\U0010FFFD用", {"\U0010FFFD"}},
                          Case{"\U0010FFFD\U0010FFFC", {"\U0010FFFD", "\U0010FFFC"}}}) {
        EXPECT_EQ(TextLayout(c.text, Font::systemFont(14)).missingGlyphs(), c.missing) << c.text;
    }
    TextLayout::Options cut;
    cut.maxWidth = 30;
    cut.numberOfLines = 1;
    cut.truncateTail = true;
    EXPECT_TRUE(TextLayout("一二三四五六\U0010FFFD", Font::systemFont(14), cut).missingGlyphs().empty())
        << "only the characters shown count";
}
