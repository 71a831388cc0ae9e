/*
 * Keeps a plain and a highlighted image and sizes itself by whichever currentImage picks. Leaving
 * the window marks both as off screen.
 */
#include "platform/ui/ImageView.h"

#include "platform/graphics/Image.h"

namespace platform {

std::shared_ptr<ImageView> ImageView::create(Rect frame, std::shared_ptr<Image> image) {
    return std::shared_ptr<ImageView>(new ImageView(frame, std::move(image)));
}

ImageView::ImageView(Rect frame, std::shared_ptr<Image> image) : View(frame), m_image(std::move(image)) {
    setUserInteractionEnabled(false);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    // Cleared before the equality check, so setting the same image again still drops the old name.
    m_imageName.clear();
    if (image == m_image) return;
    m_image = std::move(image);
    setNeedsLayout();
}

void ImageView::setImageNamed(const std::string& name) {
    setImage(Image::named(name));
    // Must follow setImage, which clears the name.
    m_imageName = name;
}

Size ImageView::sizeThatFits(Size) const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

void ImageView::didMoveToWindow() {
    View::didMoveToWindow();
    if (window()) return;
    for (const auto& image : {m_image, m_highlightedImage})
        if (image) image->markOffScreen();
}

std::shared_ptr<Image> ImageView::currentImage() const {
    // Without a highlighted image, a highlighted view falls back to the plain one.
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

} // namespace platform
