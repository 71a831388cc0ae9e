// The square crop screen's core: a crop frame of a fixed width-to-height ratio over an image,
// moved and zoomed by the user, and the image inside it.
//
// The frame starts as the largest frame of the ratio centred on the image. Moving and zooming
// keep it inside the image; zoom 1 is the largest frame, zoom 2 a frame half as wide, and so on
// (zooms below 1 count as 1). Coordinates are the image's points.
//
//     ImageCropper cropper(photo);          // ratio 1.0: a square
//     cropper.setZoom(2.0);
//     cropper.moveBy(-40, 0);
//     auto head = cropper.croppedImage();
#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {

class Image;

class ImageCropper {
public:
    explicit ImageCropper(std::shared_ptr<Image> image, double ratio = 1.0);

    const std::shared_ptr<Image>& image() const { return m_image; }
    double ratio() const { return m_ratio; }
    double zoom() const { return m_zoom; }
    Rect cropRect() const { return m_rect; }

    // Moves the frame by (dx, dy) points, stopping at the image's edges.
    void moveBy(double dx, double dy);
    // Zooms about the frame's centre, then pushes the frame back inside the image.
    void setZoom(double zoom);

    // The part of the image inside the frame; null when the image is empty or absent.
    std::shared_ptr<Image> croppedImage() const;

private:
    Size largestSize() const;
    void clampInside();

    std::shared_ptr<Image> m_image;
    double m_ratio;
    double m_zoom = 1.0;
    Rect m_rect;
};

} // namespace platform
