#include "platform/graphics/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/GifFirstFrame.h"
#include "platform/graphics/GifShrinker.h"
#include "platform/graphics/ImageBounds.h"
#include "platform/graphics/ImageDecoder.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/graphics/ImageSweep.h"
#include "platform/graphics/PngShrinker.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

namespace platform {

namespace {

Error imageError(int code, const std::string& description) {
    return Error{"Image", code, description};
}

std::string gerrorText(GError* error, const char* fallback) {
    std::string text = error ? error->message : fallback;
    if (error) g_error_free(error);
    return text;
}

// A bundle picture of at least this many bytes of pixels (a guide page, the launch picture, a
// banner, a pop-up's art) is kept only while something shows it, and keeps its file's bytes so that
// it gives its pixels back while its screen is not drawn (ImageSweep); smaller ones (icons, most
// buttons) are kept for good, pixels and all. Decoding one again costs a millisecond or a few.
constexpr uint64_t kKeptWhileShownBytes = 256u << 10;

struct NamedCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Image>> images;
    std::map<std::string, std::weak_ptr<Image>> shownOnly; // pictures of kKeptWhileShownBytes or more
    std::vector<std::string> missing;
};

NamedCache& namedCache() {
    static platform::NoDestructor<NamedCache> cache;
    [[maybe_unused]] static const bool registered = ProcessState::addResetForTesting(&Image::resetForTesting);
    return *cache;
}

Result<Image::Bytes> save(GdkPixbuf* pixbuf, const char* type, const char* key, const char* value) {
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    gboolean saved =
        key ? gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, key, value, nullptr)
            : gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, nullptr);
    if (!saved)
        return imageError(2,
                          std::string("Image: cannot encode ") + type + ": " + gerrorText(error, "failed"));
    Image::Bytes bytes(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

// A copy without alpha, transparent parts composited over white.
GdkPixbuf* opaqueCopy(GdkPixbuf* source) {
    int w = gdk_pixbuf_get_width(source), h = gdk_pixbuf_get_height(source);
    GdkPixbuf* out = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    const guint8* src = gdk_pixbuf_read_pixels(source);
    guint8* dst = gdk_pixbuf_get_pixels(out);
    int srcStride = gdk_pixbuf_get_rowstride(source), dstStride = gdk_pixbuf_get_rowstride(out);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const guint8* s = src + y * srcStride + x * 4;
            guint8* d = dst + y * dstStride + x * 3;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<guint8>((s[c] * s[3] + 255 * (255 - s[3]) + 127) / 255);
        }
    }
    return out;
}

// Whether cairo makes an image surface of `width` x `height` pixels.
bool surfaceFits(int width, int height) {
    constexpr int kCairoMaxSide = 32767;
    return width > 0 && height > 0 && width <= kCairoMaxSide && height <= kCairoMaxSide;
}

// A new ARGB32 surface of `pixbuf`'s pixels (premultiplied, as cairo keeps them); nullptr when cairo
// makes none of its size.
cairo_surface_t* surfaceOf(GdkPixbuf* pixbuf) {
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    int dstStride = cairo_image_surface_get_stride(surface);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* src = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < w; ++x) {
            const guint8* s = src + y * srcStride + x * channels;
            unsigned a = channels == 4 ? s[3] : 255;
            unsigned r = (s[0] * a + 127) / 255, g = (s[1] * a + 127) / 255, b = (s[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Takes over a reference to `pixbuf` (null gives null): the pixels go with the last copy.
std::shared_ptr<GdkPixbuf> owned(GdkPixbuf* pixbuf) {
    if (!pixbuf) return nullptr;
    return std::shared_ptr<GdkPixbuf>(pixbuf, [](GdkPixbuf* p) { g_object_unref(p); });
}

// What the loader's size-prepared step made of the header's size.
struct Bound {
    std::string_view format;
    bool progressive = false;   // a progressive JPEG
    uint64_t maxPixels = 0;     // refused past it; 0: none
    uint64_t drawnPixels = 0;   // decoded within it; 0: the pixel cap
    bool refused = false;       // past maxPixels, or a picture not decoded smaller (code 4)
    std::string refusal;        // why
    ImageBounds::PixelSize fit; // the size decoded at
    bool shrunk = false;        // a PNG or GIF to decode row by row at `fit`, once the loader has stopped
    bool prepared = false;      // the size-prepared step has run

    // Held by a decode of a large whole frame (takesWholeFrame) till it ends.
    std::unique_lock<std::mutex> alone;
};

// A GIF drawn at its size is a frame its loader fills whole, and a progressive JPEG's decoder holds a
// coefficient for every sample of the header's size whatever it scales to: past this many pixels
// such decodes run one at a time (largeFrameDecode), so that a page of them, a download queue each,
// peaks at one frame beside the pictures kept (four 4096 x 4096 GIFs at once came to 330 MB). A GIF
// drawn smaller is shrunk row by row (GifShrinker) and holds no frame.
constexpr uint64_t kLargeFramePixels = 2048 * 2048;

bool takesWholeFrame(const Bound& bound, ImageHeader::Plan::Way way, int width, int height) {
    const bool wholeFrame =
        bound.progressive || (bound.format == "gif" && way == ImageHeader::Plan::Way::Whole);
    return wholeFrame && uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) > kLargeFramePixels;
}

std::mutex& largeFrameDecode() {
    static NoDestructor<std::mutex> mutex;
    return *mutex;
}

// The size-prepared step: the header's size is known and no pixel is decoded yet. A size of 0 stops
// the decoder there, as gdk_pixbuf_get_file_info() stops it; any other size is the one the loader
// gives.
void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* bound = static_cast<Bound*>(data);
    bound->prepared = true;
    ImageHeader::Plan plan =
        ImageHeader::plan(bound->format, uint64_t(std::max(width, 0)), uint64_t(std::max(height, 0)),
                          bound->progressive, bound->maxPixels, bound->drawnPixels);
    bound->fit = plan.fit;
    // Held until the decode ends, with the Bound; nothing else is locked under it.
    if (!bound->alone.owns_lock() && plan.way != ImageHeader::Plan::Way::Refused &&
        takesWholeFrame(*bound, plan.way, width, height))
        bound->alone = std::unique_lock(largeFrameDecode());
    switch (plan.way) {
    case ImageHeader::Plan::Way::Whole:
        return;
    case ImageHeader::Plan::Way::Scaled:
        gdk_pixbuf_loader_set_size(loader, plan.fit.width, plan.fit.height);
        return;
    case ImageHeader::Plan::Way::Shrunk:
        bound->shrunk = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    case ImageHeader::Plan::Way::Refused:
        bound->refused = true;
        bound->refusal = std::move(plan.refusal);
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    }
}

// Bytes the loader is fed at a time until its size-prepared step has passed: the header is read
// from the first of them, and what follows it in the same write (a few kilobytes) is all a
// refused picture's decoder gets to work on.
constexpr size_t kHeaderFeedBytes = 4096;

// Feeds `bytes` to `loader`: a small piece at a time until the header's size is known, then, for a
// picture the size-prepared step let through, the rest at once. A refused picture (or one to shrink
// row by row) feeds its loader nothing more. False when the loader failed; `error` says why.
bool feed(GdkPixbufLoader* loader, std::span<const uint8_t> bytes, const Bound& bound, GError** error) {
    size_t at = 0;
    while (at < bytes.size() && !bound.prepared) {
        const size_t piece = std::min(kHeaderFeedBytes, bytes.size() - at);
        if (!gdk_pixbuf_loader_write(loader, bytes.data() + at, piece, error)) return false;
        at += piece;
    }
    if (at == bytes.size() || bound.refused || bound.shrunk) return true;
    return gdk_pixbuf_loader_write(loader, bytes.data() + at, bytes.size() - at, error);
}

// Decodes PNG, JPEG or GIF bytes into a new pixbuf, turned as its embedded orientation says. An image of
// more than `maxPixels` pixels is refused from its header; any other is kept within ImageBounds. A GIF
// is its first frame.
Result<GdkPixbuf*> decode(std::span<const uint8_t> bytes, uint64_t maxPixels, uint64_t drawnPixels = 0) {
    if (bytes.empty()) return imageError(1, "Image: no data");
    const char* format = ImageHeader::formatOf(bytes);
    if (!format) return imageError(1, "Image: not a PNG, JPEG or GIF picture");
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
    if (!loader) return imageError(1, std::string("Image: no decoder for ") + format);
    Bound bound;
    bound.format = format;
    bound.progressive = bound.format == "jpeg" && ImageHeader::isProgressiveJpeg(bytes);
    bound.maxPixels = maxPixels;
    bound.drawnPixels = drawnPixels;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &bound);
    // A still picture is one frame: the loader never sees the frames after the first.
    const std::vector<uint8_t> firstFrame =
        bound.format == "gif" ? GifFirstFrame::extract(bytes) : std::vector<uint8_t>();
    GError* error = nullptr;
    bool ok =
        feed(loader, bound.format == "gif" ? std::span<const uint8_t>(firstFrame) : bytes, bound, &error);
    // close() must run even after a failed write so the loader can be freed cleanly. The header may
    // be read by the write or, for a short image, only by the close.
    GError* closeError = nullptr;
    bool closed = gdk_pixbuf_loader_close(loader, &closeError);
    if (bound.refused || bound.shrunk || !ok || !closed) {
        std::string reason = !ok ? gerrorText(error, "unreadable") : gerrorText(closeError, "truncated");
        if (!ok && closeError) g_error_free(closeError);
        g_object_unref(loader);
        if (bound.refused) return imageError(4, bound.refusal);
        if (bound.shrunk)
            return bound.format == "gif" ? GifShrinker::decode(bytes, bound.fit.width, bound.fit.height)
                                         : PngShrinker::decode(bytes, bound.fit.width, bound.fit.height);
        return imageError(1, "Image: cannot decode data: " + reason);
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (!pixbuf) {
        g_object_unref(loader);
        return imageError(1, "Image: cannot decode data: no image in it");
    }
    GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf); // new reference
    g_object_unref(loader);
    return oriented;
}

} // namespace

Image::Image(GdkPixbuf* pixbuf, double scale, std::shared_ptr<const Bytes> encoded, int width, int height,
             bool hasAlpha)
    : m_encoded(std::move(encoded)), m_width(pixbuf ? gdk_pixbuf_get_width(pixbuf) : width),
      m_height(pixbuf ? gdk_pixbuf_get_height(pixbuf) : height),
      m_hasAlpha(pixbuf ? gdk_pixbuf_get_has_alpha(pixbuf) : hasAlpha), m_scale(scale > 0 ? scale : 1.0),
      m_pixbuf(owned(pixbuf)) {}

std::shared_ptr<Image> Image::made(Image* image) {
    std::shared_ptr<Image> shared(image);
    if (shared->m_encoded && shared->m_pixbuf) {
        shared->m_watched = true; // not yet shared: no other thread can see it
        ImageSweep::watch(shared);
    }
    return shared;
}

Image::~Image() {
    // A screen's full-screen picture went with the screen: its pixels went back to the heap, hand
    // them on to the system. Other images (a web page's snapshot of every drawing) come and go too
    // often for a trim each.
    if (m_trimsWhenGone) HeapTrim::request();
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    NamedCache& cache = namedCache();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.images.find(name);
        if (it != cache.images.end()) return it->second;
        auto shown = cache.shownOnly.find(name);
        if (shown != cache.shownOnly.end()) {
            if (auto image = shown->second.lock()) return image;
            cache.shownOnly.erase(shown);
        }
    }
    std::shared_ptr<Image> image = name.empty() ? nullptr : loadNamed(name);
    std::lock_guard lock(cache.mutex);
    if (image && image->pixelByteCount() >= kKeptWhileShownBytes) {
        // Another thread may have decoded it meanwhile: every caller gets the same image.
        auto [it, added] = cache.shownOnly.try_emplace(name, image);
        if (auto first = it->second.lock(); !added && first) return first;
        it->second = image;
        image->m_trimsWhenGone = true;
    } else if (image) {
        auto [it, added] = cache.images.emplace(name, image);
        return it->second;
    } else if (std::find(cache.missing.begin(), cache.missing.end(), name) == cache.missing.end()) {
        cache.missing.push_back(name);
    }
    return image;
}

std::vector<std::string> Image::missingNames() {
    std::lock_guard lock(namedCache().mutex);
    return namedCache().missing;
}

void Image::resetForTesting() {
    std::lock_guard lock(namedCache().mutex);
    namedCache().images.clear();
    namedCache().shownOnly.clear();
    namedCache().missing.clear();
}

Result<std::shared_ptr<Image>> Image::fromData(std::span<const uint8_t> bytes, double scale) {
    return fromDataLimited(bytes, 0, scale);
}

Result<std::shared_ptr<Image>> Image::fromDataLimited(std::span<const uint8_t> bytes, uint64_t maxPixels,
                                                      double scale) {
    auto pixbuf = decode(bytes, maxPixels);
    if (!pixbuf.ok()) return pixbuf.error();
    return made(new Image(pixbuf.value(), scale));
}

Result<std::shared_ptr<Image>> Image::fromEncoded(std::shared_ptr<const Bytes> bytes, uint64_t maxPixels,
                                                  double scale, uint64_t drawnPixels) {
    if (!bytes) return imageError(1, "Image: no data");
    auto pixbuf = decode(std::span<const uint8_t>(*bytes), maxPixels, drawnPixels);
    if (!pixbuf.ok()) return pixbuf.error();
    auto* image = new Image(pixbuf.value(), scale, std::move(bytes));
    image->m_drawnPixels = drawnPixels;
    return made(image);
}

Result<std::shared_ptr<Image>> Image::fromData(std::string_view bytes, double scale) {
    return fromData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), scale);
}

Result<std::shared_ptr<Image>> Image::fromFile(const std::string& path, double scale) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error))
        return imageError(3, "Image: cannot read " + path + ": " + gerrorText(error, "failed"));
    auto image = fromData(std::string_view(contents, length), scale);
    g_free(contents);
    if (!image.ok()) return imageError(image.error().code, image.error().description + " (" + path + ")");
    return image;
}

std::shared_ptr<Image> Image::loadNamed(const std::string& name) {
    struct Candidate {
        std::string file;
        double scale;
    };
    std::vector<Candidate> candidates;
    // "x.png" finds "x@2x.png" first, as the phone OS does on a 2x screen.
    if (std::filesystem::path path(name); path.has_extension()) {
        std::string extension = path.extension().string();
        candidates.push_back({path.replace_extension().string() + "@2x" + extension, 2.0});
        candidates.push_back({name, 1.0});
    }
    candidates.push_back({name + ".png", 1.0});
    candidates.push_back({name + "@2x.png", 2.0});
    candidates.push_back({name + "@3x.png", 3.0});
    candidates.push_back({name + ".jpg", 1.0});
    Bundle bundle = Bundle::main();
    for (const Candidate& c : candidates) {
        auto path = bundle.pathForResource(c.file);
        if (!path) continue;
        auto image = fromBundleFile(*path, c.scale);
        if (image) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::fromBundleFile(const std::string& path, double scale) {
    auto bytes = Files::readBytes(path);
    if (!bytes.ok()) return nullptr;
    auto encoded = std::make_shared<const Bytes>(std::move(bytes).value());
    auto pixbuf = decode(std::span<const uint8_t>(*encoded), 0);
    if (!pixbuf.ok()) return nullptr;
    // A picture of kKeptWhileShownBytes or more keeps the file's bytes to decode its pixels again
    // after giving them back; an icon keeps its pixels.
    const bool large = pixelByteCount(gdk_pixbuf_get_width(pixbuf.value()),
                                      gdk_pixbuf_get_height(pixbuf.value())) >= kKeptWhileShownBytes;
    return made(new Image(pixbuf.value(), scale, large ? std::move(encoded) : nullptr));
}

std::shared_ptr<Image> Image::fromPixbuf(GdkPixbuf* pixbuf, double scale) {
    if (!pixbuf) return nullptr;
    return made(new Image(GDK_PIXBUF(g_object_ref(pixbuf)), scale));
}

std::shared_ptr<Image> Image::imageWithRenderingMode(ImageRenderingMode mode) const {
    if (mode == m_renderingMode) return std::const_pointer_cast<Image>(shared_from_this());
    // The copy shares the pixels while both hold them, and the bytes to decode them again.
    auto* copy = new Image(nullptr, m_scale, m_encoded, m_width, m_height, m_hasAlpha);
    {
        std::lock_guard lock(m_mutex);
        copy->m_pixbuf = m_pixbuf;
        copy->m_standIn = m_standIn;
    }
    copy->m_renderingMode = mode;
    copy->m_drawnPixels = m_drawnPixels;
    return made(copy);
}

std::shared_ptr<Image> Image::fromSurface(cairo_surface_t* surface, double scale) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return nullptr;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int srcStride = cairo_image_surface_get_stride(surface);
    bool alpha = format == CAIRO_FORMAT_ARGB32;
    int channels = alpha ? 4 : 3;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h);
    guint8* dst = gdk_pixbuf_get_pixels(pixbuf);
    int dstStride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = alpha ? p >> 24 : 255;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            guint8* d = dst + y * dstStride + x * channels;
            if (a == 0) {
                d[0] = d[1] = d[2] = 0;
            } else {
                d[0] = static_cast<guint8>(std::min(255u, (r * 255 + a / 2) / a));
                d[1] = static_cast<guint8>(std::min(255u, (g * 255 + a / 2) / a));
                d[2] = static_cast<guint8>(std::min(255u, (b * 255 + a / 2) / a));
            }
            if (alpha) d[3] = static_cast<guint8>(a);
        }
    }
    return made(new Image(pixbuf, scale));
}

std::shared_ptr<GdkPixbuf> Image::pixbuf() const {
    if (auto held = heldPixels()) return held;
    // One decode at a time; the main thread's drawing never waits here, nor for m_mutex while the
    // bytes decode (it draws the stand-in meanwhile).
    std::lock_guard decoding(m_decodeMutex);
    if (auto held = heldPixels()) return held; // decoded by another reader meanwhile
    // The bytes were decoded once already, within the same bounds (a caller's own limit did not
    // refuse them then): the same decoder gives the same pixels again.
    auto decoded = decode(std::span<const uint8_t>(*m_encoded), 0, m_drawnPixels);
    auto again = owned(decoded.ok() ? decoded.value() : nullptr);
    if (!again || gdk_pixbuf_get_width(again.get()) != m_width ||
        gdk_pixbuf_get_height(again.get()) != m_height) {
        // Out of memory, say: clear pixels of the right size this once, and a decode next time.
        auto blank = owned(gdk_pixbuf_new(GDK_COLORSPACE_RGB, m_hasAlpha, 8, m_width, m_height));
        if (blank) gdk_pixbuf_fill(blank.get(), 0);
        return blank;
    }
    std::shared_ptr<GdkPixbuf> standIn; // freed outside the lock
    bool watch = false;
    {
        std::lock_guard lock(m_mutex);
        m_pixbuf = again;
        standIn = std::move(m_standIn);
        // Read on the main thread (a drawing): drawn now. Elsewhere the sweep stamps it.
        m_lastDrawn = RunLoop::isMainThread() ? RunLoop::main().now() : 0;
        watch = !m_watched;
        m_watched = true;
    }
    if (watch) ImageSweep::watch(shared_from_this());
    return again;
}

std::shared_ptr<GdkPixbuf> Image::heldPixels() const {
    std::lock_guard lock(m_mutex);
    return m_pixbuf;
}

bool Image::holdsPixels() const {
    std::lock_guard lock(m_mutex);
    return m_pixbuf != nullptr;
}

void Image::markDrawn(Size pixels) const {
    if (!m_encoded || !RunLoop::isMainThread()) return;
    m_lastDrawn = RunLoop::main().now();
    if (pixels.width >= 1 && pixels.height >= 1) {
        m_drawnWidth = int(std::min<double>(std::ceil(pixels.width), m_width));
        m_drawnHeight = int(std::min<double>(std::ceil(pixels.height), m_height));
    }
}

cairo_surface_t* Image::surfaceForDrawing() const {
    if (!m_encoded || !RunLoop::isMainThread()) return createSurface();
    std::shared_ptr<GdkPixbuf> pixels, standIn;
    bool decode = false;
    {
        std::lock_guard lock(m_mutex);
        pixels = m_pixbuf;
        if (!pixels) {
            standIn = m_standIn;
            decode = !m_decoding;
            m_decoding = true;
        }
    }
    if (decode) decodeInBackground();
    GdkPixbuf* drawn = pixels ? pixels.get() : standIn.get();
    return drawn ? surfaceOf(drawn) : nullptr;
}

void Image::decodeInBackground() const {
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    ImageDecoder::queue().async([weak = weak_from_this(), pending] {
        if (auto image = weak.lock()) {
            image->pixbuf();
            std::lock_guard lock(image->m_mutex);
            image->m_decoding = false;
        }
        *pending = {};
    });
}

void Image::keepStandIn() const {
    std::shared_ptr<GdkPixbuf> pixels;
    {
        std::lock_guard lock(m_mutex);
        if (m_pixbuf || !m_standIn || gdk_pixbuf_get_width(m_standIn.get()) != m_width) return;
        pixels = m_standIn;
    }
    // Its latest drawing's size; a picture not drawn yet (its view was off screen) its own.
    const int drawnWidth = m_drawnWidth.load(), drawnHeight = m_drawnHeight.load();
    const ImageBounds::PixelSize size =
        drawnWidth > 0 ? ImageBounds::fitted(uint64_t(drawnWidth), uint64_t(drawnHeight), kStandInPixels)
                       : ImageBounds::fitted(uint64_t(m_width), uint64_t(m_height), kStandInPixels);
    if (size.width == m_width && size.height == m_height) return;
    auto standIn = owned(gdk_pixbuf_scale_simple(pixels.get(), size.width, size.height, GDK_INTERP_BILINEAR));
    if (!standIn) return; // out of memory: the whole pixels stand in
    {
        std::lock_guard lock(m_mutex);
        if (m_pixbuf || m_standIn != pixels) return;
        m_standIn = std::move(standIn);
    }
    pixels.reset(); // the pixels go here, off the main thread
}

void Image::markOffScreen() const {
    if (!m_encoded || !RunLoop::isMainThread()) return;
    m_leftScreen = RunLoop::main().now();
    ImageSweep::leftScreen(*this);
}

void Image::stampIfUnstamped(double now) const {
    double unstamped = 0;
    m_lastDrawn.compare_exchange_strong(unstamped, now);
}

// A sweep timed for a picture's moment finds it due though the clock's sum rounds a little short.
constexpr double kClockSlack = 1e-3;

Image::SweepOutcome Image::sweep(double now, double undrawn, double offScreen) const {
    SweepOutcome outcome;
    {
        std::lock_guard lock(m_mutex);
        double last = m_lastDrawn.load();
        if (!m_pixbuf) {
            m_watched = false;
            return outcome;
        }
        if (last <= 0 || last > now) {
            // Not stamped yet, or stamped by a clock since put back: counts as drawn now.
            m_lastDrawn = last = now;
        }
        double due = last + undrawn;
        // Left the window and not drawn since (a draw in the same moment may be the view leaving).
        if (m_leftScreen >= last) due = std::min(due, m_leftScreen + offScreen);
        if (now >= due - kClockSlack) {
            m_standIn = std::move(m_pixbuf); // a reader holding the pixels keeps them till it is done
            m_watched = false;
            outcome.dropped = true;
        } else {
            outcome = {true, false, due};
        }
    }
    // The pixels stand in until a smaller copy of them, made off this thread, takes their place
    // (and frees them there), so a drawing in between never finds a picture with nothing to show.
    if (outcome.dropped) {
        auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
        ImageDecoder::queue().async([weak = weak_from_this(), pending] {
            if (auto image = weak.lock()) image->keepStandIn();
            *pending = {};
        });
    }
    return outcome;
}

Size Image::size() const {
    return {pixelWidth() / m_scale, pixelHeight() / m_scale};
}

Color Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color::clear();
    // Pixels that are never given back never change: they are read without the lock or a counted
    // reference (the inspector reads whole screenshots a pixel at a time).
    const std::shared_ptr<GdkPixbuf> held = m_encoded ? this->pixbuf() : nullptr;
    GdkPixbuf* pixbuf = held ? held.get() : m_pixbuf.get();
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guint8* p = gdk_pixbuf_read_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
    return Color::rgb(p[0], p[1], p[2], channels == 4 ? p[3] / 255.0 : 1.0);
}

Result<Image::Bytes> Image::pngData() const {
    return save(pixbuf().get(), "png", nullptr, nullptr);
}

Result<Image::Bytes> Image::jpegData(double quality) const {
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    std::string value = std::to_string(std::max(q, 1));
    auto pixbuf = this->pixbuf();
    if (!hasAlpha()) return save(pixbuf.get(), "jpeg", "quality", value.c_str());
    GdkPixbuf* opaque = opaqueCopy(pixbuf.get());
    auto bytes = save(opaque, "jpeg", "quality", value.c_str());
    g_object_unref(opaque);
    return bytes;
}

Result<void> Image::writePng(const std::string& path) const {
    GError* error = nullptr;
    if (!gdk_pixbuf_save(pixbuf().get(), path.c_str(), "png", &error, nullptr))
        return imageError(4, "Image: cannot write " + path + ": " + gerrorText(error, "failed"));
    return {};
}

std::shared_ptr<Image> Image::scaledTo(Size size) const {
    int w = std::max(1, static_cast<int>(std::lround(size.width * m_scale)));
    int h = std::max(1, static_cast<int>(std::lround(size.height * m_scale)));
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf().get(), w, h, GDK_INTERP_BILINEAR);
    if (!scaled) return nullptr;
    return made(new Image(scaled, m_scale));
}

std::shared_ptr<Image> Image::cropped(const Rect& rect) const {
    int x0 = std::max(0, static_cast<int>(std::floor(rect.minX() * m_scale)));
    int y0 = std::max(0, static_cast<int>(std::floor(rect.minY() * m_scale)));
    int x1 = std::min(pixelWidth(), static_cast<int>(std::ceil(rect.maxX() * m_scale)));
    int y1 = std::min(pixelHeight(), static_cast<int>(std::ceil(rect.maxY() * m_scale)));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    GdkPixbuf* sub = gdk_pixbuf_new_subpixbuf(pixbuf().get(), x0, y0, x1 - x0, y1 - y0);
    GdkPixbuf* copy = gdk_pixbuf_copy(sub); // own the pixels instead of pinning the parent
    g_object_unref(sub);
    return made(new Image(copy, m_scale));
}

cairo_surface_t* Image::createSurface() const {
    // A refused surface is cairo's error object, without data: nothing is written through it.
    auto pixbuf = surfaceFits(m_width, m_height) ? this->pixbuf() : nullptr;
    return pixbuf ? surfaceOf(pixbuf.get()) : nullptr;
}

} // namespace platform
