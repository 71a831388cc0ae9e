#include "platform/graphics/PngShrinker.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

Error shrinkError(const std::string& reason) {
    return Error{"Image", 1, "Image: cannot decode data: " + reason};
}

// What libpng's callbacks reach: the bytes still to read and the reason of a failure.
struct Source {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
    char reason[160] = "";
};

void readSource(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->offset < length) png_error(png, "the data ends inside the picture");
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += length;
}

void failed(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->reason, sizeof source->reason, "%s", message);
    png_longjmp(png, 1);
}

void warned(png_structp, png_const_charp) {}

// The smaller picture as it fills: the sums of the source rows that fall in its current row.
struct Shrink {
    int width = 0, height = 0; // the result's
    uint32_t sourceWidth = 0, sourceHeight = 0;
    int channels = 0;                  // 3, or 4 with alpha
    std::vector<uint8_t> row;          // one source row as libpng gives it
    std::vector<uint32_t> columnOf;    // source column -> result column
    std::vector<uint32_t> columnCount; // result column -> how many source columns it covers
    std::vector<uint64_t> sums;        // result row: per pixel, colours (times alpha) and alpha
    GdkPixbuf* out = nullptr;

    void add() {
        for (uint32_t x = 0; x < sourceWidth; ++x) {
            const uint8_t* p = row.data() + size_t(x) * size_t(channels);
            uint64_t* sum = sums.data() + size_t(columnOf[x]) * 4;
            const uint64_t alpha = channels == 4 ? p[3] : 1;
            sum[0] += p[0] * alpha;
            sum[1] += p[1] * alpha;
            sum[2] += p[2] * alpha;
            sum[3] += alpha;
        }
    }

    // Writes the result's row `y` from the sums of its `rows` source rows and clears them.
    void emit(int y, uint64_t rows) {
        guint8* line = gdk_pixbuf_get_pixels(out) + size_t(y) * size_t(gdk_pixbuf_get_rowstride(out));
        for (int x = 0; x < width; ++x) {
            uint64_t* sum = sums.data() + size_t(x) * 4;
            guint8* d = line + size_t(x) * size_t(channels);
            const uint64_t covered = rows * columnCount[size_t(x)];
            // Colours weigh by alpha: a transparent pixel's colour does not bleed into its neighbours.
            const uint64_t weight = sum[3];
            for (int c = 0; c < 3; ++c)
                d[c] = weight ? guint8((sum[c] + weight / 2) / weight) : 0;
            if (channels == 4) d[3] = guint8((sum[3] + covered / 2) / covered);
            sum[0] = sum[1] = sum[2] = sum[3] = 0;
        }
    }
};

// Runs libpng over the picture into `shrink`. Its errors jump back here (setjmp), so this frame holds
// nothing with a destructor: everything that does lives in the caller's frame.
bool run(png_structp png, png_infop info, Shrink& shrink, Source& source) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, PngShrinker::kMaxSourceSide, PngShrinker::kMaxSourceSide);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        std::snprintf(source.reason, sizeof source.reason, "an interlaced PNG of this size");
        return false;
    }
    png_set_expand(png); // a palette or a transparent colour to RGB(A), grey below 8 bits to 8
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    shrink.sourceWidth = png_get_image_width(png, info);
    shrink.sourceHeight = png_get_image_height(png, info);
    shrink.channels = png_get_channels(png, info);
    if (shrink.sourceWidth < uint32_t(shrink.width) || shrink.sourceHeight < uint32_t(shrink.height) ||
        (shrink.channels != 3 && shrink.channels != 4) ||
        png_get_rowbytes(png, info) != size_t(shrink.sourceWidth) * size_t(shrink.channels)) {
        std::snprintf(source.reason, sizeof source.reason, "a PNG smaller than asked or of another form");
        return false;
    }
    shrink.out = gdk_pixbuf_new(GDK_COLORSPACE_RGB, shrink.channels == 4, 8, shrink.width, shrink.height);
    if (!shrink.out) {
        std::snprintf(source.reason, sizeof source.reason, "no memory for %d x %d pixels", shrink.width,
                      shrink.height);
        return false;
    }
    shrink.row.resize(size_t(shrink.sourceWidth) * size_t(shrink.channels));
    shrink.columnOf.resize(shrink.sourceWidth);
    shrink.columnCount.assign(size_t(shrink.width), 0);
    for (uint32_t x = 0; x < shrink.sourceWidth; ++x) {
        shrink.columnOf[x] = uint32_t(uint64_t(x) * uint64_t(shrink.width) / shrink.sourceWidth);
        ++shrink.columnCount[shrink.columnOf[x]];
    }
    shrink.sums.assign(size_t(shrink.width) * 4, 0);
    int current = 0;
    uint64_t rows = 0;
    for (uint32_t y = 0; y < shrink.sourceHeight; ++y) {
        const int target = int(uint64_t(y) * uint64_t(shrink.height) / shrink.sourceHeight);
        if (target != current) {
            shrink.emit(current, rows);
            current = target;
            rows = 0;
        }
        png_read_row(png, shrink.row.data(), nullptr);
        shrink.add();
        ++rows;
    }
    shrink.emit(current, rows);
    return true;
}

} // namespace

Result<GdkPixbuf*> PngShrinker::decode(std::span<const uint8_t> bytes, int width, int height) {
    if (width < 1 || height < 1) return shrinkError("no pixels asked for");
    Source source{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, failed, warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        return shrinkError("no memory for the PNG decoder");
    }
    png_set_read_fn(png, &source, readSource);
    Shrink shrink;
    shrink.width = width;
    shrink.height = height;
    const bool done = run(png, info, shrink, source);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!done) {
        if (shrink.out) g_object_unref(shrink.out);
        return shrinkError(source.reason[0] ? source.reason : "unreadable");
    }
    return shrink.out;
}

} // namespace platform
