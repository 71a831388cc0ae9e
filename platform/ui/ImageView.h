// Shows an image (scaled by its content mode) or, while highlighted, its highlighted image.
// By default no image, scale-to-fill, no user interaction.
#pragma once

#include "platform/ui/View.h"

namespace platform {

class Image;

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(Rect frame = {}, std::shared_ptr<Image> image = nullptr);

    std::shared_ptr<Image> image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image);
    // The bundle image `name` (Image::named; none when the bundle lacks it). imageName() keeps
    // the name for inspection until another image is set.
    void setImageNamed(const std::string& name);
    const std::string& imageName() const { return m_imageName; }
    std::shared_ptr<Image> highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<Image> image) { m_highlightedImage = std::move(image); }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The image the view shows now.
    std::shared_ptr<Image> currentImage() const;

    // The image's size in points (zero without an image).
    Size sizeThatFits(Size size) const override;
    std::string className() const override { return "ImageView"; }
    // Out of the window, the images are on no screen: their pixels may go (ImageSweep).
    void didMoveToWindow() override;

protected:
    ImageView(Rect frame, std::shared_ptr<Image> image);

private:
    std::shared_ptr<Image> m_image;
    std::shared_ptr<Image> m_highlightedImage;
    std::string m_imageName;
    bool m_highlighted = false;
};

} // namespace platform
