#include "platform/ui/ImageView.h"

namespace platform {

std::shared_ptr<ImageView> ImageView::create(Rect frame, std::shared_ptr<Image> image) {
    return std::shared_ptr<ImageView>(new ImageView(frame, std::move(image)));
}

ImageView::ImageView(Rect frame, std::shared_ptr<Image> image) : View(frame), m_image(std::move(image)) {
    setUserInteractionEnabled(false);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    if (image == m_image) return;
    m_image = std::move(image);
    setNeedsLayout();
}

std::shared_ptr<Image> ImageView::currentImage() const {
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

} // namespace platform
