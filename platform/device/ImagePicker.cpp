/*
 * Holds the state that image pickers share: whether there is a camera, what it sees and which
 * pickers are open. open() and close() maintain a list of weak references; a simulated action
 * takes the newest open picker from it, checks that the action fits, and runs that picker's
 * callback. The actions themselves leave the picker open, so closing it is up to its owner.
 */
#include "platform/device/ImagePicker.h"

#include "platform/device/PhotoLibrary.h"
#include "platform/device/SharedKit.h"
#include "platform/graphics/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::shared_ptr<Image> greyFrame() {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 640, 480);
    gdk_pixbuf_fill(pixbuf, 0x808080ff);
    auto image = Image::fromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

struct PickerState {
    bool cameraAvailable = true;
    std::shared_ptr<Image> cameraImage;
    // Weak, so that being listed does not keep a picker alive. One destroyed without close()
    // leaves an expired entry, which current() skips and the next close() removes.
    std::vector<std::weak_ptr<ImagePicker>> open; // oldest first

    static PickerState& shared() { return sharedKit<PickerState>(); }
    void resetForTesting() {
        cameraAvailable = true;
        cameraImage.reset();
        open.clear();
    }
};

} // namespace

std::shared_ptr<ImagePicker> ImagePicker::create(ImagePickerSourceType source) {
    return std::shared_ptr<ImagePicker>(new ImagePicker(source));
}

ImagePicker::~ImagePicker() = default;

bool ImagePicker::isSourceTypeAvailable(ImagePickerSourceType source) {
    return source == ImagePickerSourceType::PhotoLibrary || PickerState::shared().cameraAvailable;
}

void ImagePicker::open() {
    // Opening an open picker again neither lists it twice nor makes it the newest.
    if (m_open) return;
    m_open = true;
    PickerState::shared().open.push_back(weak_from_this());
}

void ImagePicker::close() {
    m_open = false;
    auto& open = PickerState::shared().open;
    std::erase_if(open, [this](const std::weak_ptr<ImagePicker>& weak) {
        auto picker = weak.lock();
        return !picker || picker.get() == this;
    });
}

void ImagePicker::resetForTesting() {
    PickerState::shared().resetForTesting();
}

void SimulatedImagePicker::setCameraAvailable(bool available) {
    PickerState::shared().cameraAvailable = available;
}

void SimulatedImagePicker::setCameraImage(std::shared_ptr<Image> image) {
    PickerState::shared().cameraImage = std::move(image);
}

std::shared_ptr<Image> SimulatedImagePicker::cameraImage() {
    auto& state = PickerState::shared();
    // The grey frame is made on first need and kept, so later calls return the same image until
    // another is set or the state is reset. Setting a null image brings the grey frame back.
    if (!state.cameraImage) state.cameraImage = greyFrame();
    return state.cameraImage;
}

std::shared_ptr<ImagePicker> SimulatedImagePicker::current() {
    auto& open = PickerState::shared().open;
    // Walks from the newest end: with A opened before B, B is returned until it closes or expires,
    // then A.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (auto picker = it->lock(); picker && picker->m_open) return picker;
    return nullptr;
}

bool SimulatedImagePicker::takePhoto(std::shared_ptr<Image> image) {
    auto picker = current();
    if (!picker || !image || picker->m_source != ImagePickerSourceType::Camera) return false;
    if (!PickerState::shared().cameraAvailable) return false;
    auto onPick = picker->m_onPick; // the callback may close and drop the picker
    if (onPick) onPick({std::move(image), ""});
    // True means that the action suited the open picker; it is returned even when no pick callback
    // is set.
    return true;
}

bool SimulatedImagePicker::pickPhoto(const std::string& referenceURL) {
    auto picker = current();
    if (!picker || picker->m_source != ImagePickerSourceType::PhotoLibrary) return false;
    // A URL that the album does not know ends here, with no callback run.
    auto asset = PhotoLibrary::shared().asset(referenceURL);
    if (!asset) return false;
    auto onPick = picker->m_onPick;
    if (onPick) onPick({asset->image, asset->referenceURL});
    return true;
}

bool SimulatedImagePicker::cancel() {
    auto picker = current();
    if (!picker) return false;
    auto onCancel = picker->m_onCancel;
    if (onCancel) onCancel();
    return true;
}

} // namespace platform
