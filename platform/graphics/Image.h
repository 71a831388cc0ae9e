// An immutable bitmap image with a scale (pixels per point), decoded and encoded with gdk-pixbuf.
//
// Sizes and rectangles are in points: an image of 200x100 pixels at scale 2 has size() 100x50.
// What an Image shows never changes after it is made, so one may be shared between threads (the
// remote-image loader decodes on a background queue and hands the result to the main thread).
//
// Guarantees:
// - An image made by fromEncoded() keeps its encoded bytes (shared, never changed) beside its
//   pixels and may give its pixels back while it is not drawn: ImageSweep drops them once it has not
//   been drawn for ImageSweep::kUndrawnSeconds (flat art sooner). Whatever reads its pixels (pixelAt,
//   pngData, createSurface, pixbuf, scaledTo, cropped, a drawing off the main thread...) decodes them
//   again first, on the calling thread, from the same bytes by the same decoder: the pixels read are
//   the ones it had. A drawing on the main thread never decodes: it draws the picture's stand-in while
//   the image decoder's queue decodes it (surfaceForDrawing). Its size, scale and alpha are known
//   without pixels. The remote-image loader makes its pictures so, named()
//   its large pictures (see named()).
// - Any other image (an icon, a photo taken, a snapshot, a canvas's) keeps its pixels for life.
// - Every method is safe from any thread; a pixbuf handed out holds its own reference, so dropping
//   the image's pixels never frees it under the caller.
//
//     auto logo = Image::named("TabBar_WiFi");                // nullptr when the bundle lacks it
//     auto photo = Image::fromData(bytes);                     // Result: PNG or JPEG
//     if (photo.ok()) upload(photo.value()->jpegData(0.5).value());
#pragma once

#include "platform/foundation/Error.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// How a view draws an image: as it is, or as a template (its shape only, filled with the view's
// tint colour). Automatic leaves it to the view: a system button and a navigation bar's item draw
// templates, everything else draws the image as it is.
enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class Image : public std::enable_shared_from_this<Image> {
public:
    using Bytes = std::vector<uint8_t>;

    // The bundle image `name`, cached after the first load. `name` may carry an extension; without
    // one "name.png", "name@2x.png", "name@3x.png" and "name.jpg" are tried in that order, and an
    // "@2x"/"@3x" file gets scale 2/3. Returns nullptr when the bundle has no such image; the name
    // is then remembered in missingNames() so tests can fail on it. A picture of 256 KB of pixels or
    // more (a banner, a guide page) is cached only while held and gives its pixels back while it is
    // not drawn, as fromEncoded() images do; smaller ones are cached for good.
    static std::shared_ptr<Image> named(const std::string& name);
    // Names asked of named() that the bundle lacked, in the order first asked.
    static std::vector<std::string> missingNames();
    // Forgets the named-image cache and the missing names (tests).
    static void resetForTesting();

    // Decodes PNG, JPEG or GIF bytes within ImageBounds (see there). The error names the reason.
    static Result<std::shared_ptr<Image>> fromData(std::span<const uint8_t> bytes, double scale = 1.0);
    // As fromData(), but an image of more than `maxPixels` pixels is refused from its header, before
    // any memory is taken for its pixels (code 4).
    static Result<std::shared_ptr<Image>> fromDataLimited(std::span<const uint8_t> bytes, uint64_t maxPixels,
                                                          double scale = 1.0);
    static Result<std::shared_ptr<Image>> fromData(std::string_view bytes, double scale = 1.0);
    // Decodes PNG, JPEG or GIF `bytes` as fromDataLimited() does (`maxPixels` 0: no limit) and keeps
    // them, so that the image may give its pixels back while it is not drawn and decode them again.
    // `drawnPixels`, when given, is the most pixels it is drawn at (a remote picture: the screen's):
    // a larger picture is decoded down to it in its proportions (ImageHeader::plan), by its decoder
    // where it can, so its pixels cost what its drawing shows.
    static Result<std::shared_ptr<Image>> fromEncoded(std::shared_ptr<const Bytes> bytes,
                                                      uint64_t maxPixels = 0, double scale = 1.0,
                                                      uint64_t drawnPixels = 0);
    // Reads and decodes an image file.
    static Result<std::shared_ptr<Image>> fromFile(const std::string& path, double scale = 1.0);
    // Takes a reference to `pixbuf` (which must not be changed afterwards).
    static std::shared_ptr<Image> fromPixbuf(GdkPixbuf* pixbuf, double scale = 1.0);
    // Copies an ARGB32 (premultiplied, as cairo keeps it) or RGB24 image surface into a new image;
    // RGB24 gives an image without alpha. Other surfaces give nullptr.
    static std::shared_ptr<Image> fromSurface(cairo_surface_t* surface, double scale = 1.0);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Size in points (pixels divided by scale).
    Size size() const;
    double scale() const { return m_scale; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    // What the decoded pixels take, held now or not: 4 bytes a pixel.
    uint64_t pixelByteCount() const { return pixelByteCount(m_width, m_height); }
    static uint64_t pixelByteCount(int width, int height) { return uint64_t(width) * uint64_t(height) * 4u; }
    // The colour of one pixel (pixel coordinates, not points); clear outside the image.
    Color pixelAt(int x, int y) const;

    Result<Bytes> pngData() const;
    // JPEG at `quality` from 0 (smallest) to 1 (best). Transparency is dropped.
    Result<Bytes> jpegData(double quality) const;
    Result<void> writePng(const std::string& path) const;

    // A copy drawn at `size` points (same scale), smoothly interpolated.
    std::shared_ptr<Image> scaledTo(Size size) const;
    // The part inside `rect` (points), clipped to the image. An empty intersection gives nullptr.
    std::shared_ptr<Image> cropped(const Rect& rect) const;

    ImageRenderingMode renderingMode() const { return m_renderingMode; }
    // The same pixels drawn in `mode` (this image itself when it already has that mode):
    //     button->setImage(Image::named("nav_btn_back")->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate));
    std::shared_ptr<Image> imageWithRenderingMode(ImageRenderingMode mode) const;

    // A new ARGB32 cairo surface of the pixels (the caller destroys it); nullptr when none can be made.
    cairo_surface_t* createSurface() const;
    // A new surface to draw the image with (the caller destroys it), which may have fewer pixels than
    // the image: drawn on the main thread, an image that gave its pixels back is decoded again on the
    // image decoder's queue (once, pending work until it lands), and meanwhile draws its stand-in: a
    // copy at the size it was last drawn (one never drawn: its own, in its proportions), made off
    // the main thread when its pixels went, the pixels themselves until then. nullptr only when cairo
    // makes no surface of its size. Anywhere else, or while it holds its pixels, createSurface().
    cairo_surface_t* surfaceForDrawing() const;
    // The most pixels a stand-in keeps (256 x 256): a thumbnail's drawn size, a larger picture's in
    // its proportions, drawn scaled up for the moment its decoding takes.
    static constexpr uint64_t kStandInPixels = 256 * 256;
    // The pixels (decoded again first when they were given back), with a reference of the caller's
    // own, released when the last copy goes.
    std::shared_ptr<GdkPixbuf> pixbuf() const;

    // True for an image made by fromEncoded(): its pixels may be dropped and decoded again.
    bool canDropPixels() const { return m_encoded != nullptr; }
    // Whether the pixels are decoded now (always true of an image that cannot drop them).
    bool holdsPixels() const;
    // The encoded bytes kept to decode the pixels again; 0 for an image that cannot drop them.
    uint64_t encodedByteCount() const { return m_encoded ? m_encoded->size() : 0; }
    // Stamps the image as drawn now (the main run loop's clock), `pixels` on the device (0 x 0: not
    // known): Canvas calls it for each drawing on the main thread. Does nothing elsewhere or for an
    // image that cannot drop its pixels.
    void markDrawn(Size pixels = {}) const;
    // Main thread: a view showing the image has left the window (its tab or screen was left).
    // Unless the image is drawn again, its pixels go after ImageSweep::kOffScreenSeconds.
    void markOffScreen() const;
    // Marks a large picture a cache keeps only while it is shown: when it goes, its pixels are handed
    // back to the system (a heap trim in a later turn). Set before the image is handed on.
    void setTrimsHeapWhenGone() { m_trimsWhenGone = true; }

private:
    friend class ImageSweep;
    // Takes over the reference to `pixbuf`, which may be null only with `encoded` bytes (the pixels
    // are decoded when first read).
    Image(GdkPixbuf* pixbuf, double scale, std::shared_ptr<const Bytes> encoded = nullptr, int width = 0,
          int height = 0, bool hasAlpha = false);
    // The bundle image `name` as named() looks for it, decoded; nullptr when the bundle lacks it.
    static std::shared_ptr<Image> loadNamed(const std::string& name);
    // The bundle file's image, read once; nullptr when it cannot be read or decoded.
    static std::shared_ptr<Image> fromBundleFile(const std::string& path, double scale);
    // Wraps a new image in its shared pointer and hands an image that holds droppable pixels to
    // the sweep.
    static std::shared_ptr<Image> made(Image* image);
    // What a sweep at `now` did with the image: dropped its pixels, or kept them (until `due`).
    struct SweepOutcome {
        bool kept = false;
        bool dropped = false;
        double due = 0;
    };
    // Main thread: drops the pixels when the image has not been drawn for `undrawn` seconds, or
    // for `offScreen` seconds since its view left the window.
    SweepOutcome sweep(double now, double undrawn, double offScreen) const;
    // Main thread: an image the sweep has just been given counts as drawn now unless it has been.
    void stampIfUnstamped(double now) const;
    // Decodes the pixels again on the image decoder's queue.
    void decodeInBackground() const;
    // On the image decoder's queue: puts a copy at the size the image was last drawn in place of the
    // pixels just given back, which stand in till then, unless its pixels came back meanwhile.
    void keepStandIn() const;
    // The pixels held now; null while given back.
    std::shared_ptr<GdkPixbuf> heldPixels() const;

    const std::shared_ptr<const Bytes> m_encoded;
    const int m_width;
    const int m_height;
    const bool m_hasAlpha;
    double m_scale;
    mutable std::mutex m_mutex;
    mutable std::mutex m_decodeMutex;             // held while the bytes decode again; m_mutex is not
    mutable std::shared_ptr<GdkPixbuf> m_pixbuf;  // under m_mutex; null while given back
    mutable std::shared_ptr<GdkPixbuf> m_standIn; // under m_mutex: drawn while the pixels are away
    mutable bool m_decoding = false;              // under m_mutex: a decode is on its way
    mutable std::atomic<int> m_drawnWidth{0};     // device pixels of the latest drawing; 0: none yet
    mutable std::atomic<int> m_drawnHeight{0};
    mutable bool m_watched = false;             // under m_mutex: on the sweep's list
    mutable std::atomic<double> m_lastDrawn{0}; // main run loop's clock; 0 = not yet
    mutable double m_leftScreen = -1;           // main thread: when its view last left the window
    ImageRenderingMode m_renderingMode = ImageRenderingMode::Automatic;
    // A full-screen picture, cached only while shown: its going trims the heap.
    bool m_trimsWhenGone = false;
    // The most pixels it is decoded at (fromEncoded's drawnPixels); set before it is shared.
    uint64_t m_drawnPixels = 0;
};

} // namespace platform
