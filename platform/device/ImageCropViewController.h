// The square crop screen: shows a photo with a crop frame of a fixed width-to-height ratio (1.0
// for the head photo) that the user drags over it, and hands the delegate the part inside the
// frame ("选取") or tells it the user cancelled ("取消"). The frame's logic is ImageCropper's.
//
// The photo is shown aspect-fit in the area above the buttons; a drag of the crop frame by d
// points on screen moves the frame by d divided by the display scale in the photo's points.
//
//     auto crop = ImageCropViewController::create(photo, 1.0);
//     crop->setDelegate(self<ImageCropViewControllerDelegate>());
//     presentViewController(crop, true);
#pragma once

#include "platform/device/ImageCropper.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {

class Image;
class ImageCropViewController;
class ImageView;
class PanGestureRecognizer;

class ImageCropViewControllerDelegate {
public:
    virtual ~ImageCropViewControllerDelegate() = default;
    virtual void imageCropViewController_didFinishCroppingImage(ImageCropViewController&,
                                                                std::shared_ptr<Image>) {}
    // By default the crop screen dismisses itself (animated).
    virtual void imageCropViewControllerDidCancel(ImageCropViewController& controller);
};

class ImageCropViewController : public ViewController {
public:
    static std::shared_ptr<ImageCropViewController> create(std::shared_ptr<Image> image, double ratio = 1.0);

    ImageCropper& cropper() { return m_cropper; }
    std::shared_ptr<ImageCropViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ImageCropViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // The actions of the two buttons.
    void confirm();
    void cancel();

    // The view of the crop frame (drag it with its pan recogniser) and the photo's view.
    std::shared_ptr<View> cropFrameView() const { return m_frameView; }
    std::shared_ptr<PanGestureRecognizer> cropFramePan() const { return m_pan; }

protected:
    ImageCropViewController(std::shared_ptr<Image> image, double ratio);
    void loadView() override;

private:
    // Puts the frame view over the cropper's rectangle.
    void placeFrame();
    void dragged(PanGestureRecognizer& pan);

    ImageCropper m_cropper;
    std::weak_ptr<ImageCropViewControllerDelegate> m_delegate;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<View> m_frameView;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    Rect m_imageRect;          // where the photo is shown, in the root view
    double m_displayScale = 1; // screen points per photo point
    Point m_dragStart;         // the crop rectangle's origin when the drag began
};

} // namespace platform
