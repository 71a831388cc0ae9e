// drawart: draws the bundle's pictures that carry a glyph or words (tab icons, the first-run guides,
// marks, share and discover icons, the about logo, the fallback launch picture) into a folder, as
// NAME@2x.png, at build time.
//
//     drawart OUT_DIR                 every picture of the bundle
//     drawart --peer DIR              the peer's pictures (peer/fixtures/web/images: scenes of the
//                                     lines, adverts, app icons, a head picture, feedback photos),
//                                     run by hand and committed, as the peer's fixtures are
//
// One style throughout: the operator's green, flat shapes, strokes with round caps and joins, white
// glyphs on coloured tiles and discs, words in the bundle's CJK font (WenQuanYi Micro Hei). Sizes
// are given in points and drawn at twice that in pixels, as the app's @2x pictures are.
//
// The pictures are drawn family by family, a file each (Paint.h lists them and the kit they share);
// this file writes them out.

#include "Paint.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <cstdio>

namespace drawart {

namespace {

cairo_surface_t* render(const Picture& p) {
    const double scale = 2 * (p.shown > 0 ? p.shown / p.width : 1);
    int pw = int(std::lround(p.width * scale)), ph = int(std::lround(p.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    p.draw(cr, p.width, p.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    int out = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v =
                *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); // opaque: no premultiply
            unsigned char* px = pixels + y * out + x * 3;
            px[0] = (v >> 16) & 0xff;
            px[1] = (v >> 8) & 0xff;
            px[2] = v & 0xff;
        }
    GError* error = nullptr;
    bool ok = gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", &error, "quality", "90", nullptr);
    if (error) {
        std::fprintf(stderr, "drawart: %s: %s\n", path.c_str(), error->message);
        g_error_free(error);
    }
    g_object_unref(pixbuf);
    return ok;
}

} // namespace

} // namespace drawart

using namespace drawart;

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peer") {
        for (const Picture& p : peerPictures()) {
            cairo_surface_t* surface = render(p);
            std::string path = std::string(argv[2]) + "/" + p.name;
            bool ok = p.name.ends_with(".jpg")
                          ? writeJpeg(surface, path)
                          : cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(surface);
            if (!ok) {
                std::fprintf(stderr, "drawart: %s could not be written\n", path.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawart OUT_DIR | drawart --peer DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    for (const Picture& p : pictures()) {
        cairo_surface_t* surface = render(p);
        std::string path = dir + "/" + p.name + "@2x.png";
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "drawart: %s: %s\n", path.c_str(), cairo_status_to_string(status));
            return 1;
        }
    }
    return 0;
}
