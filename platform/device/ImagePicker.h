// The image picker's core: a camera or photo-library session that ends with a picked photo or a
// cancel. The picker screen wraps it; the simulated user acts on the open picker through
// SimulatedImagePicker.
//
// A photo taken with the camera has no reference URL (""); a library photo carries its album
// reference URL (PhotoLibrary). Picking does not close the picker: its owner decides (it may
// refuse a photo and stay open). Callbacks run on the main thread inside the simulated user's
// action.
//
//     if (!ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::Camera)) { alert(); return; }
//     auto picker = ImagePicker::create(ImagePickerSourceType::Camera);
//     picker->setOnPick([weak](const PickedMedia& media) { ... });
//     picker->setOnCancel([weak] { ... });
//     picker->open();
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Image;

enum class ImagePickerSourceType { PhotoLibrary, Camera };

struct PickedMedia {
    std::shared_ptr<Image> originalImage;
    std::string referenceURL; // "" for a photo taken with the camera
};

class ImagePicker : public std::enable_shared_from_this<ImagePicker> {
public:
    static std::shared_ptr<ImagePicker> create(ImagePickerSourceType source);
    ~ImagePicker();

    // The photo library is always there; the camera when the simulated phone has one.
    static bool isSourceTypeAvailable(ImagePickerSourceType source);

    ImagePickerSourceType sourceType() const { return m_source; }
    void setOnPick(std::function<void(const PickedMedia&)> onPick) { m_onPick = std::move(onPick); }
    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

    // Shown to the user: the simulated user acts on the most recently opened picker.
    void open();
    // Dismissed: the simulated user can no longer act on it.
    void close();
    bool isOpen() const { return m_open; }

    // Resets the camera to available and forgets open pickers (tests).
    static void resetForTesting();

private:
    explicit ImagePicker(ImagePickerSourceType source) : m_source(source) {}
    friend class SimulatedImagePicker;

    ImagePickerSourceType m_source;
    std::function<void(const PickedMedia&)> m_onPick;
    std::function<void()> m_onCancel;
    bool m_open = false;
};

// The simulated user in front of the open picker. Each action returns false, and does nothing,
// when no picker is open or the action does not fit its source.
class SimulatedImagePicker {
public:
    static void setCameraAvailable(bool available);
    // What the camera sees: the photo the picker's shutter button takes (by default a plain grey
    // 640x480 frame).
    static void setCameraImage(std::shared_ptr<Image> image);
    static std::shared_ptr<Image> cameraImage();
    // The picker the user sees (the most recently opened one still open), or null.
    static std::shared_ptr<ImagePicker> current();
    // Camera: takes `image`.
    static bool takePhoto(std::shared_ptr<Image> image);
    // Library: picks the album photo with `referenceURL`.
    static bool pickPhoto(const std::string& referenceURL);
    static bool cancel();
};

} // namespace platform
