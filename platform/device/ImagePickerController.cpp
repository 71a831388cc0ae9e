/*
 * Builds the picker screen and brings two sources of input together: taps on its own buttons and
 * actions on the wrapped ImagePicker. loadView() wires both to picked() and cancelled(), which
 * pass the outcome to the delegate. The wrapped picker is opened when the view appears and closed
 * when it disappears, so simulated actions reach it only in between. The bar tint and the album
 * are read while loadView() runs, so a tint set afterwards does not change a bar already built.
 */
#include "platform/device/ImagePickerController.h"

#include "platform/device/PhotoLibrary.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
constexpr double kBarHeight = 64;
constexpr double kThumbSide = 75;
constexpr double kThumbGap = 4;
} // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewController(true);
}

std::shared_ptr<ImagePickerController> ImagePickerController::create(ImagePickerSourceType source) {
    return std::shared_ptr<ImagePickerController>(new ImagePickerController(source));
}

ImagePickerController::ImagePickerController(ImagePickerSourceType source)
    : m_picker(ImagePicker::create(source)) {}

void ImagePickerController::loadView() {
    Rect screen = Screen::main().bounds();
    bool camera = sourceType() == ImagePickerSourceType::Camera;
    auto root = View::create(screen);
    root->setBackgroundColor(camera ? Color::black() : Color::white());
    setView(root);

    // The bar: the app's bar colour, or a dark one when the bar's tint would not stand out on it
    // (a white tint on a light bar), so that "取消" is always seen.
    auto light = [](Color c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 0.6; };
    Color barColour = camera ? Color::black() : Appearance::navigationBar().barTintColor;
    // Tint and bar are each classed as light or dark, and a bar in the same class as the tint is
    // swapped for one in the other. A white tint on a white bar gets the dark grey bar; a black
    // tint on the camera's black bar gets a white one.
    if (light(m_barTint) == light(barColour))
        barColour = light(m_barTint) ? Color::rgb(40, 40, 40) : Color::white();
    auto bar = View::create({0, 0, screen.width(), kBarHeight});
    bar->setBackgroundColor(barColour);
    root->addSubview(bar);
    auto hairline = View::create({0, kBarHeight - 0.5, screen.width(), 0.5});
    hairline->setBackgroundColor(Color::rgb(200, 200, 200));
    root->addSubview(hairline);

    auto title = Label::create({0, 20, screen.width(), kBarHeight - 20}, camera ? "相机" : "照片");
    title->setTextAlignment(TextAlignment::Center);
    // Follows the final bar colour rather than the tint, because the bar may just have been
    // swapped.
    title->setTextColor(light(barColour) ? Color::black() : Color::white());
    root->addSubview(title);

    auto weak = std::weak_ptr<ImagePickerController>(self<ImagePickerController>());
    auto cancel = Button::create(ButtonType::System, {screen.width() - 70, 20, 60, kBarHeight - 20});
    cancel->setTitle("取消");
    cancel->setTitleColor(m_barTint);
    cancel->addTarget(weak, ControlEvent::TouchUpInside, [this](Control&) { cancelled(); });
    root->addSubview(cancel);

    // The controller owns m_picker, which stores these callbacks. Capturing a strong pointer here
    // would form a cycle and neither object would be freed.
    m_picker->setOnPick([weak](const PickedMedia& media) {
        if (auto self = weak.lock()) self->picked(media);
    });
    m_picker->setOnCancel([weak] {
        if (auto self = weak.lock()) self->cancelled();
    });
    if (camera) {
        auto shutter =
            Button::create(ButtonType::Custom, {screen.width() / 2 - 40, screen.height() - 90, 80, 80});
        shutter->setTitle("拍照");
        // The camera image is fetched at the tap, so a change made after the screen was built is
        // still seen. The tap goes straight to picked(), not through the wrapped picker.
        shutter->addTarget(weak, ControlEvent::TouchUpInside, [this](Control&) {
            picked({SimulatedImagePicker::cameraImage(), ""});
        });
        root->addSubview(shutter);
        return;
    }

    // The album, four photos to a row, newest last.
    int perRow = std::max(1, int((screen.width() - kThumbGap) / (kThumbSide + kThumbGap)));
    const auto& assets = PhotoLibrary::shared().assets();
    for (size_t i = 0; i < assets.size(); ++i) {
        // On a 320-point-wide screen perRow is int(316 / 79) = 4, so the photo at index 5 falls in
        // column 1, row 1: x = 4 + 79 = 83 and y = 64 + 4 + 79 = 147. The floor of 1 on perRow
        // keeps the modulo and division valid on a very narrow screen.
        double x = kThumbGap + double(i % perRow) * (kThumbSide + kThumbGap);
        double y = kBarHeight + kThumbGap + double(i / perRow) * (kThumbSide + kThumbGap);
        auto thumb = Button::create(ButtonType::Custom, {x, y, kThumbSide, kThumbSide});
        // The photo fills its square in its own proportions, cut at the square's edges.
        auto picture = ImageView::create(thumb->bounds());
        picture->setContentMode(ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setImage(assets[i].image);
        thumb->addSubview(picture);
        thumb->setAccessibilityIdentifier(assets[i].referenceURL);
        // Captured by value, so each button keeps its own image and URL and a later tap does not
        // depend on the album list or the loop index.
        PickedMedia media{assets[i].image, assets[i].referenceURL};
        thumb->addTarget(weak, ControlEvent::TouchUpInside, [this, media](Control&) { picked(media); });
        root->addSubview(thumb);
    }
}

void ImagePickerController::viewDidAppear(bool) {
    // close() took the picker off the open list, so a screen that appears again is listed as the
    // newest.
    m_picker->open();
}

void ImagePickerController::viewDidDisappear(bool) {
    m_picker->close();
}

void ImagePickerController::picked(const PickedMedia& media) {
    // The delegate may dismiss the screen and drop its last reference; this keeps *this valid
    // until the call returns.
    auto protector = self<ImagePickerController>();
    if (auto delegate = m_delegate.lock())
        delegate->imagePickerController_didFinishPickingMediaWithInfo(*this, media);
}

void ImagePickerController::cancelled() {
    auto protector = self<ImagePickerController>();
    // With no living delegate, the base class's default runs on a temporary object, so a cancel
    // still dismisses the screen.
    if (auto delegate = m_delegate.lock())
        delegate->imagePickerControllerDidCancel(*this);
    else
        ImagePickerControllerDelegate().imagePickerControllerDidCancel(*this);
}

} // namespace platform
