// A one-colour test image of a given size in pixels (scale 1).
#pragma once

#include "platform/graphics/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <memory>

namespace platform::test {

inline std::shared_ptr<Image> solidImage(int width, int height, uint32_t rgba = 0x3366ccff) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, rgba);
    auto image = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

} // namespace platform::test
