// An immutable bitmap image with a scale (pixels per point), decoded and encoded with gdk-pixbuf.
//
// Sizes and rectangles are in points: an image of 200x100 pixels at scale 2 has size() 100x50.
// An Image never changes after it is made, so one may be shared between threads (the remote-image
// loader decodes on a background queue and hands the result to the main thread).
//
//     auto logo = Image::named("TabBar_WiFi");                // nullptr when the bundle lacks it
//     auto photo = Image::fromData(bytes);                     // Result: PNG or JPEG
//     if (photo.ok()) upload(photo.value()->jpegData(0.5).value());
#pragma once

#include "platform/foundation/Error.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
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
    // is then remembered in missingNames() so tests can fail on it.
    static std::shared_ptr<Image> named(const std::string& name);
    // Names asked of named() that the bundle lacked, in the order first asked.
    static std::vector<std::string> missingNames();
    // Forgets the named-image cache and the missing names (tests).
    static void resetForTesting();

    // Decodes PNG or JPEG bytes. The error names the reason when the bytes are not an image.
    static Result<std::shared_ptr<Image>> fromData(std::span<const uint8_t> bytes, double scale = 1.0);
    // As fromData(), but an image of more than `maxPixels` pixels is refused from its header, before
    // any memory is taken for its pixels (code 4).
    static Result<std::shared_ptr<Image>> fromDataLimited(std::span<const uint8_t> bytes, uint64_t maxPixels,
                                                          double scale = 1.0);
    static Result<std::shared_ptr<Image>> fromData(std::string_view bytes, double scale = 1.0);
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
    int pixelWidth() const;
    int pixelHeight() const;
    bool hasAlpha() const;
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

    // A new ARGB32 cairo surface holding the pixels (the caller destroys it).
    cairo_surface_t* createSurface() const;
    GdkPixbuf* pixbuf() const { return m_pixbuf; }
    // Marks a large picture a cache keeps only while it is shown: when it goes, its pixels are handed
    // back to the system (a heap trim in a later turn). Set before the image is handed on.
    void setTrimsHeapWhenGone() { m_trimsWhenGone = true; }

private:
    Image(GdkPixbuf* pixbuf, double scale);

    GdkPixbuf* m_pixbuf;
    double m_scale;
    ImageRenderingMode m_renderingMode = ImageRenderingMode::Automatic;
    // A full-screen picture, cached only while shown: its going trims the heap.
    bool m_trimsWhenGone = false;
};

} // namespace platform
