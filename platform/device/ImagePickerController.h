// The image picker screen: presented modally, it shows the camera or the photo library and tells
// its delegate which photo the user took or picked, or that the user cancelled. The photo is
// always the unedited original; a library photo comes with its album reference URL (PickedMedia).
//
// While the screen is on show the simulated user can act on it (SimulatedImagePicker). Picking
// does not dismiss the picker: the delegate dismisses it (or keeps it open to refuse a photo).
// Without a delegate, or with one that leaves cancel alone, a cancel dismisses the picker. The
// screen shows a "取消" button and, for the camera, a "拍照" shutter (it takes
// SimulatedImagePicker::cameraImage()) or, for the library, the album's photos as buttons (a tap
// picks one), so the simulator's user can pick by tapping too.
//
//     if (!ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera)) { ... }
//     auto picker = ImagePickerController::create(ImagePickerSourceType::Camera);
//     picker->setDelegate(self<ImagePickerControllerDelegate>());
//     navigationController()->presentViewController(picker, true);
#pragma once

#include "platform/device/ImagePicker.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&,
                                                                     const PickedMedia&) {}
    // By default the picker dismisses itself (animated).
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public ViewController {
public:
    static std::shared_ptr<ImagePickerController>
    create(ImagePickerSourceType source = ImagePickerSourceType::PhotoLibrary);

    ImagePickerSourceType sourceType() const { return m_picker->sourceType(); }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // The tint of the picker's bar buttons; by default the system blue.
    Color navigationBarTintColor() const { return m_barTint; }
    void setNavigationBarTintColor(Color color) { m_barTint = color; }

protected:
    explicit ImagePickerController(ImagePickerSourceType source);
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void picked(const PickedMedia& media);
    void cancelled();

    std::shared_ptr<ImagePicker> m_picker;
    std::weak_ptr<ImagePickerControllerDelegate> m_delegate;
    Color m_barTint = Color::rgb(0, 122, 255);
};

} // namespace platform
