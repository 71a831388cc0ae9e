/*
 * Decodes a PNG from memory straight into a smaller pixbuf: libpng hands over one source row at a
 * time and a RowAverager takes it in, so the full-size picture is never held here. decode owns
 * whatever needs releasing, run does the reading, and the callbacks share a Source with the read
 * position and the failure text. A libpng error jumps back into run, which returns false, and
 * decode turns the reason into an Error.
 */
#include "platform/graphics/PngShrinker.h"

#include "platform/graphics/RowAverager.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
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
    // The offset never passes the size, so the subtraction cannot wrap. png_error does not return,
    // so the copy is reached only when enough bytes are left.
    if (source->bytes.size() - source->offset < length) png_error(png, "the data ends inside the picture");
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += length;
}

// libpng requires that its error handler not return, hence the jump. The message is copied before
// it, cut to 159 characters to fit the buffer.
void failed(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->reason, sizeof source->reason, "%s", message);
    png_longjmp(png, 1);
}

// Given to libpng in place of its default handler, which would print to stderr; decoding goes on
// after a warning.
void warned(png_structp, png_const_charp) {}

// The smaller picture as it fills, and the source row libpng gives.
struct Shrink {
    int width = 0, height = 0; // the result's
    std::vector<uint8_t> row;
    std::unique_ptr<RowAverager> averager;
};

// Runs libpng over the picture into `shrink`. Its errors jump back here (setjmp), so this frame holds
// nothing with a destructor: everything that does lives in the caller's frame.
bool run(png_structp png, png_infop info, Shrink& shrink, Source& source) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Set before the header is read, because libpng checks the claimed sides against these limits
    // there.
    png_set_user_limits(png, PngShrinker::kMaxSourceSide, PngShrinker::kMaxSourceSide);
    png_read_info(png, info);
    // An interlaced picture arrives in several passes over its area, so its rows are not final one
    // after another as the averager needs them.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        std::snprintf(source.reason, sizeof source.reason, "an interlaced PNG of this size");
        return false;
    }
    png_set_expand(png); // a palette or a transparent colour to RGB(A), grey below 8 bits to 8
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // From here on the channels and row bytes describe the converted rows, not those in the file.
    png_read_update_info(png, info);
    const uint32_t sourceWidth = png_get_image_width(png, info);
    const uint32_t sourceHeight = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    // The row buffer is sized as width times channels, so libpng's own row size must agree or it
    // would write past the end: 5,000 pixels of RGBA must be 20,000 bytes.
    if (sourceWidth < uint32_t(shrink.width) || sourceHeight < uint32_t(shrink.height) ||
        (channels != 3 && channels != 4) ||
        png_get_rowbytes(png, info) != size_t(sourceWidth) * size_t(channels)) {
        std::snprintf(source.reason, sizeof source.reason, "a PNG smaller than asked or of another form");
        return false;
    }
    shrink.averager = RowAverager::create(sourceWidth, sourceHeight, shrink.width, shrink.height, channels);
    if (!shrink.averager) {
        std::snprintf(source.reason, sizeof source.reason, "no memory for %d x %d pixels", shrink.width,
                      shrink.height);
        return false;
    }
    shrink.row.resize(size_t(sourceWidth) * size_t(channels));
    for (uint32_t y = 0; y < sourceHeight; ++y) {
        png_read_row(png, shrink.row.data(), nullptr);
        shrink.averager->add(shrink.row.data());
    }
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
    // Released on success and failure alike; the reason outlives it, being in this frame's Source.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!done) return shrinkError(source.reason[0] ? source.reason : "unreadable");
    return shrink.averager->finish();
}

} // namespace platform
