/*
 * Keeps a crop rectangle in image points. Construction centres the largest frame that fits; each
 * move or zoom changes the rectangle and then clamps it, and croppedImage() cuts out whatever it
 * covers at that moment.
 */
#include "platform/device/ImageCropper.h"

#include "platform/graphics/Image.h"

#include <algorithm>

namespace platform {

ImageCropper::ImageCropper(std::shared_ptr<Image> image, double ratio)
    : m_image(std::move(image)), m_ratio(ratio > 0 ? ratio : 1.0) {
    Size size = largestSize();
    Size imageSize = m_image ? m_image->size() : Size{};
    m_rect = Rect((imageSize.width - size.width) / 2, (imageSize.height - size.height) / 2, size.width,
                  size.height);
}

Size ImageCropper::largestSize() const {
    if (!m_image) return {};
    Size imageSize = m_image->size();
    // For a 400x300 image, ratio 1.0 gives min(400, 300) = 300, a 300x300 frame; ratio 2.0 gives
    // min(400, 600) = 400, a 400x200 frame.
    double width = std::min(imageSize.width, imageSize.height * m_ratio);
    return {width, width / m_ratio};
}

void ImageCropper::clampInside() {
    Size imageSize = m_image ? m_image->size() : Size{};
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs its bounds
    // in order.
    m_rect.origin.x = std::clamp(m_rect.origin.x, 0.0, std::max(0.0, imageSize.width - m_rect.size.width));
    m_rect.origin.y = std::clamp(m_rect.origin.y, 0.0, std::max(0.0, imageSize.height - m_rect.size.height));
}

void ImageCropper::moveBy(double dx, double dy) {
    m_rect = m_rect.offsetBy(dx, dy);
    clampInside();
}

void ImageCropper::setZoom(double zoom) {
    m_zoom = std::max(1.0, zoom);
    Size largest = largestSize();
    double midX = m_rect.midX(), midY = m_rect.midY();
    // Sized from the largest frame, not the current one, so setting zoom 2 twice halves it only
    // once.
    Size size{largest.width / m_zoom, largest.height / m_zoom};
    m_rect = Rect(midX - size.width / 2, midY - size.height / 2, size.width, size.height);
    clampInside();
}

std::shared_ptr<Image> ImageCropper::croppedImage() const {
    if (!m_image || m_rect.size.width <= 0 || m_rect.size.height <= 0) return nullptr;
    return m_image->cropped(m_rect);
}

} // namespace platform
