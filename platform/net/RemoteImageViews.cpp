/*
 * Every load is keyed by a pair of view pointer and slot number, and the public methods differ
 * only in the slot and the setter function they hand to loadInto. Slot 0 is an image view's single
 * image; a button has one slot per state for its image and another for its background. The setters
 * turn the slot back into a state, and cancel rebuilds the same keys, so the slot numbering must
 * agree in all three places.
 */
#include "platform/net/RemoteImageViews.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace platform {

namespace {

// Slots of one button: images and background images per state.
int imageSlot(ControlState state) {
    // Starts at 1 and must stay below 100 to keep clear of the background slots: state 2 gives
    // image slot 3 and background slot 102.
    return 1 + static_cast<int>(state);
}
int backgroundSlot(ControlState state) {
    return 100 + static_cast<int>(state);
}

// Shows the placeholder, then loads for (view, slot); `set` puts an image on the view.
template <typename V>
void loadInto(const std::shared_ptr<V>& view, int slot, const std::string& url,
              std::shared_ptr<Image> placeholder, RemoteImageLoader::Completion completion,
              void (*set)(V&, std::shared_ptr<Image>, int)) {
    // Without a view nothing is loaded and the completion never runs.
    if (!view) return;
    set(*view, std::move(placeholder), slot);
    // The callback holds the view weakly, so a pending load doesn't keep it alive through this
    // capture.
    std::weak_ptr<V> weak = view;
    RemoteImageLoader::shared()->load(
        url, {view.get(), slot}, view,
        [weak, slot, set, completion](const Result<std::shared_ptr<Image>>& image) {
            auto target = weak.lock();
            if (!target) return;
            if (image.ok()) set(*target, image.value(), slot);
            if (completion) completion(image);
        });
}

void setViewImage(ImageView& view, std::shared_ptr<Image> image, int) {
    view.setImage(std::move(image));
}

void setButtonImage(Button& button, std::shared_ptr<Image> image, int slot) {
    // Undoes imageSlot(): slot 3 is state 2 again.
    button.setImage(std::move(image), static_cast<ControlState>(slot - 1));
}

void setButtonBackground(Button& button, std::shared_ptr<Image> image, int slot) {
    button.setBackgroundImage(std::move(image), static_cast<ControlState>(slot - 100));
}

} // namespace

void RemoteImageViews::setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                                std::shared_ptr<Image> placeholder,
                                RemoteImageLoader::Completion completion) {
    loadInto(view, 0, url, std::move(placeholder), std::move(completion), setViewImage);
}

void RemoteImageViews::setImage(const std::shared_ptr<Button>& button, const std::string& url,
                                ControlState state, std::shared_ptr<Image> placeholder,
                                RemoteImageLoader::Completion completion) {
    loadInto(button, imageSlot(state), url, std::move(placeholder), std::move(completion), setButtonImage);
}

void RemoteImageViews::setBackgroundImage(const std::shared_ptr<Button>& button, const std::string& url,
                                          ControlState state, std::shared_ptr<Image> placeholder,
                                          RemoteImageLoader::Completion completion) {
    loadInto(button, backgroundSlot(state), url, std::move(placeholder), std::move(completion),
             setButtonBackground);
}

void RemoteImageViews::cancel(const ImageView& view) {
    RemoteImageLoader::shared()->cancel({&view, 0});
}

void RemoteImageViews::cancel(const Button& button) {
    // Walks the state values 0 to 7, combinations of three flag bits, clearing slots 1 to 8 and
    // 100 to 107; a state value above 7 would need a wider loop.
    for (uint8_t bits = 0; bits < 8; ++bits) {
        RemoteImageLoader::shared()->cancel({&button, imageSlot(ControlState(bits))});
        RemoteImageLoader::shared()->cancel({&button, backgroundSlot(ControlState(bits))});
    }
}

} // namespace platform
