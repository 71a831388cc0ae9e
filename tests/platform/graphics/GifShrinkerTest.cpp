#include "platform/graphics/GifShrinker.h"

#include "platform/graphics/GifFirstFrame.h"
#include "platform/graphics/RowAverager.h"
#include "tests/support/FramesGif.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<uint8_t>;
using Pixbuf = std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)>;

Pixbuf owned(GdkPixbuf* pixbuf) {
    return Pixbuf(pixbuf, &g_object_unref);
}

// `data` after its code size, in data sub-blocks of up to 255 bytes and the empty one that ends them.
Bytes inBlocks(int minimumSize, const Bytes& data) {
    Bytes blocks{uint8_t(minimumSize)};
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t length = std::min<size_t>(255, data.size() - at);
        blocks.push_back(uint8_t(length));
        blocks.insert(blocks.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + length));
    }
    blocks.push_back(0);
    return blocks;
}

// The LZW codes of `indices` with colours of `minimumSize` bits, in data sub-blocks.
Bytes lzwBlocks(const Bytes& indices, int minimumSize) {
    const uint32_t clear = 1u << minimumSize;
    Bytes data;
    uint32_t bits = 0, next = clear + 2;
    int held = 0, size = minimumSize + 1;
    auto emit = [&](uint32_t code) {
        bits |= code << held;
        for (held += size; held >= 8; held -= 8, bits >>= 8)
            data.push_back(uint8_t(bits));
    };
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    emit(clear);
    std::optional<uint32_t> current;
    for (const uint8_t index : indices) {
        if (!current) {
            current = index;
            continue;
        }
        if (auto found = table.find({*current, index}); found != table.end()) {
            current = found->second;
            continue;
        }
        emit(*current);
        table[{*current, index}] = next++;
        if (next > (1u << size) && size < 12) ++size;
        if (next == 4096) {
            emit(clear);
            table.clear();
            next = clear + 2, size = minimumSize + 1;
        }
        current = index;
    }
    if (current) emit(*current);
    emit(clear + 1);
    if (held > 0) data.push_back(uint8_t(bits));
    return inBlocks(minimumSize, data);
}

void put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

// A table of 16 colours, shifted by `shift` so that two tables differ.
Bytes table16(int shift) {
    Bytes table;
    for (int i = 0; i < 16; ++i)
        table.insert(table.end(),
                     {uint8_t(i * 16 + shift), uint8_t(255 - i * 13), uint8_t((i * 71 + shift) % 256)});
    return table;
}

struct Fixture {
    uint32_t screenWidth = 37, screenHeight = 29;
    uint32_t left = 0, top = 0, width = 37, height = 29;
    bool interlaced = false;
    bool localTable = false;
    int transparent = -1;
    bool secondFrame = false;
};

// The pattern of a frame's indices: diagonal bands of 16 colours and a few stray ones.
Bytes pattern(uint32_t width, uint32_t height, int seed) {
    Bytes indices(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            indices[size_t(y) * width + x] =
                uint8_t(((x + y * 3) / 4 + uint32_t(seed) + (x * y % 7 == 0)) % 16);
    return indices;
}

Bytes frameOf(const Fixture& f, int seed) {
    Bytes bytes;
    if (f.transparent >= 0) bytes.insert(bytes.end(), {0x21, 0xf9, 4, 1, 0, 0, uint8_t(f.transparent), 0});
    bytes.push_back(0x2c);
    for (uint32_t value : {f.left, f.top, f.width, f.height})
        put16(bytes, value);
    bytes.push_back(uint8_t((f.interlaced ? 0x40 : 0) | (f.localTable ? 0x83 : 0)));
    if (f.localTable) {
        const Bytes table = table16(seed + 5);
        bytes.insert(bytes.end(), table.begin(), table.end());
    }
    Bytes indices = pattern(f.width, f.height, seed);
    if (f.interlaced) { // rows in the order of the four passes
        Bytes ordered;
        for (const auto& [start, step] : {std::pair{0u, 8u}, {4u, 8u}, {2u, 4u}, {1u, 2u}})
            for (uint32_t y = start; y < f.height; y += step)
                ordered.insert(ordered.end(), indices.begin() + ptrdiff_t(y * f.width),
                               indices.begin() + ptrdiff_t((y + 1) * f.width));
        indices = std::move(ordered);
    }
    const Bytes blocks = lzwBlocks(indices, 4);
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    return bytes;
}

Bytes gifOf(const Fixture& f) {
    Bytes bytes{'G', 'I', 'F', '8', '9', 'a'};
    put16(bytes, f.screenWidth);
    put16(bytes, f.screenHeight);
    bytes.insert(bytes.end(), {0x83, 0, 0});
    const Bytes table = table16(0);
    bytes.insert(bytes.end(), table.begin(), table.end());
    const Bytes first = frameOf(f, 0);
    bytes.insert(bytes.end(), first.begin(), first.end());
    if (f.secondFrame) {
        const Bytes second = frameOf(f, 9);
        bytes.insert(bytes.end(), second.begin(), second.end());
    }
    bytes.push_back(0x3b);
    return bytes;
}

// gdk-pixbuf's loader's whole picture, or its error.
std::pair<Pixbuf, std::string> loaderDecode(const Bytes& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("gif", nullptr);
    GError* error = nullptr;
    bool ok = !bytes.empty() && gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error) &&
              gdk_pixbuf_loader_close(loader, &error);
    if (!ok) gdk_pixbuf_loader_close(loader, nullptr);
    std::string reason = error ? error->message : "";
    if (error) g_error_free(error);
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) g_object_ref(pixbuf);
    g_object_unref(loader);
    return {owned(pixbuf), reason};
}

// The loader's whole picture of the first frame (as Image feeds it) brought to `width` x `height` by
// the same box filter.
Pixbuf loaderShrunk(const Bytes& bytes, int width, int height) {
    auto [whole, reason] = loaderDecode(GifFirstFrame::extract(bytes));
    if (!whole) return owned(nullptr);
    EXPECT_EQ(gdk_pixbuf_get_n_channels(whole.get()), 4);
    const int wholeHeight = gdk_pixbuf_get_height(whole.get());
    auto averager = RowAverager::create(uint32_t(gdk_pixbuf_get_width(whole.get())), uint32_t(wholeHeight),
                                        width, height, 4);
    for (int y = 0; y < wholeHeight; ++y)
        averager->add(gdk_pixbuf_read_pixels(whole.get()) +
                      size_t(y) * size_t(gdk_pixbuf_get_rowstride(whole.get())));
    return owned(averager->finish());
}

// The largest difference of a channel between two pictures of one size (colours where both show).
int difference(GdkPixbuf* a, GdkPixbuf* b) {
    EXPECT_EQ(gdk_pixbuf_get_width(a), gdk_pixbuf_get_width(b));
    EXPECT_EQ(gdk_pixbuf_get_height(a), gdk_pixbuf_get_height(b));
    EXPECT_EQ(gdk_pixbuf_get_n_channels(a), gdk_pixbuf_get_n_channels(b));
    int most = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(a); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(a); ++x) {
            const guint8* p = gdk_pixbuf_read_pixels(a) + y * gdk_pixbuf_get_rowstride(a) + x * 4;
            const guint8* q = gdk_pixbuf_read_pixels(b) + y * gdk_pixbuf_get_rowstride(b) + x * 4;
            most = std::max(most, std::abs(p[3] - q[3]));
            for (int c = 0; c < 3 && p[3] > 0 && q[3] > 0; ++c)
                most = std::max(most, std::abs(p[c] - q[c]));
        }
    }
    return most;
}

} // namespace

// Shrunk row by row, a GIF's first frame is what the loader's whole decode of it comes to under the
// same box filter: plain, interlaced (rows in four passes), with a transparent colour, a frame at
// an offset on a clear screen or partly past the screen, its own colour table, a second frame after
// it, and a 4096 x 4096 one.
TEST(GifShrinker, ShrinksTheFirstFrameAsTheLoaderDecodesIt) {
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;
    };
    const Case cases[] = {
        {"plain", gifOf({}), 10, 8},
        {"plain, asked at its size", gifOf({}), 37, 29},
        {"interlaced", gifOf({.interlaced = true}), 10, 8},
        {"transparent", gifOf({.transparent = 3}), 10, 8},
        {"at an offset", gifOf({.screenWidth = 50, .screenHeight = 40, .left = 5, .top = 7}), 13, 11},
        {"partly past the screen", gifOf({.screenWidth = 50, .screenHeight = 40, .left = 30, .top = 25}), 13,
         11},
        {"interlaced past the screen",
         gifOf({.screenWidth = 50, .screenHeight = 40, .left = 30, .top = 25, .interlaced = true}), 13, 11},
        {"its own colour table", gifOf({.localTable = true, .transparent = 2}), 10, 8},
        {"a second frame after it", gifOf({.transparent = 1, .secondFrame = true}), 10, 8},
        {"4096 x 4096", test::solidGif(4096, 4096), 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shrunk = GifShrinker::decode(c.bytes, c.width, c.height);
        ASSERT_TRUE(shrunk.ok()) << shrunk.error().description;
        const Pixbuf ours = owned(shrunk.value());
        const Pixbuf theirs = loaderShrunk(c.bytes, c.width, c.height);
        ASSERT_TRUE(theirs);
        EXPECT_LE(difference(ours.get(), theirs.get()), 1);
    }
}

// A file cut anywhere decodes as the loader decodes its first frame: refused where the loader refuses
// it (cut inside the frame), else the same picture (cut after it). Data whose codes end early leaves the rows
// it never reaches clear.
TEST(GifShrinker, ACutFileOrShortDataIsWhatTheLoaderMakesOfIt) {
    const Bytes whole = gifOf({.transparent = 3});
    std::vector<size_t> cuts{whole.size() - 2, whole.size() - 1};
    for (size_t cut = 1; cut < whole.size(); cut += 7)
        cuts.push_back(cut);
    for (const size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const Bytes bytes(whole.begin(), whole.begin() + ptrdiff_t(cut));
        auto shrunk = GifShrinker::decode(bytes, 10, 8);
        const Pixbuf theirs = loaderShrunk(bytes, 10, 8);
        ASSERT_EQ(shrunk.ok(), bool(theirs)) << (shrunk.ok() ? "" : shrunk.error().description);
        if (!shrunk.ok()) continue;
        const Pixbuf ours = owned(shrunk.value());
        EXPECT_LE(difference(ours.get(), theirs.get()), 1);
    }
    // The data's codes for half the rows and their end, its blocks whole.
    Fixture half;
    Bytes bytes = gifOf(half);
    Bytes indices = pattern(half.width, half.height, 0);
    indices.resize(indices.size() / 2);
    const Bytes blocks = lzwBlocks(indices, 4);
    const Bytes head(bytes.begin(), bytes.begin() + 13 + 48 + 10);
    bytes = head;
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    bytes.push_back(0x3b);
    auto shrunk = GifShrinker::decode(bytes, 37, 29);
    ASSERT_TRUE(shrunk.ok()) << shrunk.error().description;
    const Pixbuf ours = owned(shrunk.value());
    const guint8* pixels = gdk_pixbuf_read_pixels(ours.get());
    EXPECT_EQ(pixels[3], 255);
    EXPECT_EQ(pixels[size_t(28) * size_t(gdk_pixbuf_get_rowstride(ours.get())) + 3], 0);
    const Pixbuf theirs = loaderShrunk(bytes, 37, 29);
    if (theirs) {
        EXPECT_LE(difference(ours.get(), theirs.get()), 1);
    }
}

// Data an attacker made decodes within its bounds or is refused, never past them: codes that are
// garbage, a flood of clear codes, code sizes of 0, 1 and 12, a frame far past its screen or of
// 1 x 65535, a screen of 65535 x 65535.
TEST(GifShrinker, AHostileFileIsRefusedOrClearAndQuick) {
    auto withData = [](uint32_t screenWidth, uint32_t screenHeight, uint32_t width, uint32_t height,
                       const Bytes& blocks) {
        Bytes bytes{'G', 'I', 'F', '8', '9', 'a'};
        put16(bytes, screenWidth);
        put16(bytes, screenHeight);
        bytes.insert(bytes.end(), {0x80, 0, 0, 255, 0, 0, 0, 0, 255, 0x2c, 0, 0, 0, 0});
        put16(bytes, width);
        put16(bytes, height);
        bytes.push_back(0);
        bytes.insert(bytes.end(), blocks.begin(), blocks.end());
        bytes.push_back(0x3b);
        return bytes;
    };
    std::mt19937 random(11);
    Bytes garbage(200000);
    for (uint8_t& byte : garbage)
        byte = uint8_t(random());
    // Clear codes of 3 bits (4, 100 in binary) one after another, 8 in 3 bytes.
    Bytes clears;
    for (int i = 0; i < 100000; ++i)
        clears.insert(clears.end(), {0x24, 0x49, 0x92});
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"garbage codes", withData(300, 300, 300, 300, inBlocks(2, garbage)), true},
        {"garbage codes of 8 bits", withData(300, 300, 300, 300, inBlocks(8, garbage)), true},
        {"a flood of clear codes", withData(300, 300, 300, 300, inBlocks(2, clears)), true},
        {"a code size of 0", withData(300, 300, 300, 300, inBlocks(0, garbage)), false},
        {"a code size of 1", withData(300, 300, 300, 300, inBlocks(1, garbage)), true},
        {"a code size of 12", withData(300, 300, 300, 300, inBlocks(12, garbage)), false},
        {"a frame of 65535 x 65535 on 300 x 300", withData(300, 300, 65535, 65535, inBlocks(8, garbage)),
         true},
        {"a frame of 1 x 65535", withData(1, 16000, 1, 65535, inBlocks(8, garbage)), true},
        {"a screen of 65535 x 65535", withData(65535, 65535, 65535, 65535, inBlocks(8, garbage)), false},
        {"a frame of no pixels", withData(300, 300, 0, 0, inBlocks(8, garbage)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        auto shrunk = GifShrinker::decode(c.bytes, 1, 100);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
        EXPECT_EQ(shrunk.ok(), c.decodes) << (shrunk.ok() ? "" : shrunk.error().description);
        if (!shrunk.ok()) continue;
        const Pixbuf ours = owned(shrunk.value());
        EXPECT_EQ(gdk_pixbuf_get_height(ours.get()), 100);
    }
}
