/*
 * Shows a photo with a movable crop frame above a bar with a cancel and a choose button. The
 * cropper keeps the crop rectangle in the photo's own units; `loadView` works out the scale and
 * the place of the photo on screen, `placeFrame` converts the crop to view coordinates, and
 * `dragged` converts finger movement back. The outcome goes to a delegate that is held weakly.
 */
#include "platform/device/ImageCropViewController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kToolbarHeight = 60;
} // namespace

// The default for a delegate that does not override it; `cancel` also borrows it when there is no
// delegate.
void ImageCropViewControllerDelegate::imageCropViewControllerDidCancel(ImageCropViewController& controller) {
    controller.dismissViewController(true);
}

std::shared_ptr<ImageCropViewController> ImageCropViewController::create(std::shared_ptr<Image> image,
                                                                         double ratio) {
    return std::shared_ptr<ImageCropViewController>(new ImageCropViewController(std::move(image), ratio));
}

ImageCropViewController::ImageCropViewController(std::shared_ptr<Image> image, double ratio)
    : m_cropper(std::move(image), ratio) {}

void ImageCropViewController::loadView() {
    Rect screen = Screen::main().bounds();
    auto root = View::create(screen);
    root->setBackgroundColor(Color::black());
    setView(root);

    // The photo, aspect-fit above the toolbar.
    Rect area(0, 0, screen.width(), screen.height() - kToolbarHeight);
    Size photo = m_cropper.image() ? m_cropper.image()->size() : Size{};
    // The smaller ratio makes the whole photo fit. In an area of 320 by 420, a photo of 1280 by
    // 840 gives 0.25 and 0.5, so it shows at 320 by 210, 105 from the top. Without a photo the
    // scale keeps its earlier value and nothing is divided by zero.
    if (photo.width > 0 && photo.height > 0)
        m_displayScale = std::min(area.width() / photo.width, area.height() / photo.height);
    Size shown{photo.width * m_displayScale, photo.height * m_displayScale};
    m_imageRect =
        Rect((area.width() - shown.width) / 2, (area.height() - shown.height) / 2, shown.width, shown.height);
    m_imageView = ImageView::create(m_imageRect, m_cropper.image());
    root->addSubview(m_imageView);

    // The handlers capture `this`, and the weak reference handed over with them does not itself
    // keep the controller alive.
    auto weak = std::weak_ptr<ImageCropViewController>(self<ImageCropViewController>());
    m_frameView = View::create();
    m_frameView->setBorderColor(Color::white());
    m_frameView->setBorderWidth(1);
    m_frameView->setAccessibilityIdentifier("cropFrame");
    m_pan = PanGestureRecognizer::create(
        weak, [this](GestureRecognizer& pan) { dragged(static_cast<PanGestureRecognizer&>(pan)); });
    m_frameView->addGestureRecognizer(m_pan);
    root->addSubview(m_frameView);
    // The frame was created without a size; it can be placed only now that the scale and the image
    // rectangle are known.
    placeFrame();

    double y = screen.height() - kToolbarHeight;
    auto cancelButton = Button::create(ButtonType::Custom, {10, y, 80, kToolbarHeight});
    cancelButton->setTitle("取消");
    cancelButton->addTarget(weak, ControlEvent::TouchUpInside, [this](Control&) { cancel(); });
    root->addSubview(cancelButton);
    auto chooseButton = Button::create(ButtonType::Custom, {screen.width() - 90, y, 80, kToolbarHeight});
    chooseButton->setTitle("选取");
    chooseButton->addTarget(weak, ControlEvent::TouchUpInside, [this](Control&) { confirm(); });
    root->addSubview(chooseButton);
}

void ImageCropViewController::placeFrame() {
    // At scale 0.25 with the photo 105 from the top, a crop at (400, 0) of 840 by 840 lands at
    // (100, 105) with sides of 210.
    Rect crop = m_cropper.cropRect();
    m_frameView->setFrame(Rect(m_imageRect.x() + crop.x() * m_displayScale,
                               m_imageRect.y() + crop.y() * m_displayScale, crop.width() * m_displayScale,
                               crop.height() * m_displayScale));
}

void ImageCropViewController::dragged(PanGestureRecognizer& pan) {
    if (pan.state() == GestureState::Began) m_dragStart = m_cropper.cropRect().origin;
    if (pan.state() != GestureState::Began && pan.state() != GestureState::Changed &&
        pan.state() != GestureState::Ended)
        return;
    Point moved = pan.translation();
    Rect crop = m_cropper.cropRect();
    // The translation counts from the start of the drag while moveBy takes a step, so the step is
    // the target less the present position. From x 100, a translation of 30 at scale 0.25 aims at
    // 220; a crop already at 180 moves by 40.
    m_cropper.moveBy(m_dragStart.x + moved.x / m_displayScale - crop.x(),
                     m_dragStart.y + moved.y / m_displayScale - crop.y());
    // Reads the crop back from the cropper, so the frame shows where it really ended up.
    placeFrame();
}

void ImageCropViewController::confirm() {
    // Holds the controller through the call, in case the delegate drops the last other reference.
    // With no delegate nothing happens and the screen stays.
    auto protector = self<ImageCropViewController>();
    if (auto delegate = m_delegate.lock())
        delegate->imageCropViewController_didFinishCroppingImage(*this, m_cropper.croppedImage());
}

void ImageCropViewController::cancel() {
    auto protector = self<ImageCropViewController>();
    if (auto delegate = m_delegate.lock())
        delegate->imageCropViewControllerDidCancel(*this);
    else
        ImageCropViewControllerDelegate().imageCropViewControllerDidCancel(*this);
}

} // namespace platform
