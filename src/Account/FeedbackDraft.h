// The unfinished feedback kept in the caches folder between visits of the form: the text
// ("content.txt"), up to three photos ("tmpImg1.png".."tmpImg3.png") and their photo keys
// ("tmpImgUrl.plist", an array of strings in slot order). Every file is written atomically.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/graphics/Image.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

struct FeedbackDraft {
    static constexpr int kSlots = 3;

    std::optional<std::string> text;                             // none when no text file was readable
    std::array<std::shared_ptr<platform::Image>, kSlots> images; // slot order, empty slot = nullptr
    std::optional<std::vector<std::string>> imgUrls;             // none when no key list is stored

    // The draft files that exist in the caches folder; unreadable files are left out. What is loaded
    // stays within the form's limits whatever the files hold: the text cut to the form's 500
    // units, photos beyond the image pixel limit left out, at most kSlots keys.
    static FeedbackDraft load();
    // Writes the text (when not empty), each slot's photo and the key list (when present), and removes
    // the file of an empty text, an empty slot or an absent key list. Photo and key-list write
    // failures are ignored; the text write's result is returned.
    platform::Result<void> save() const;
    // Removes the five draft files; removal errors are ignored.
    static void remove();
    // Drops the photo of `slot` and its key; later photos and keys move up one place.
    void removePhoto(int slot);
    // `photo` as a slot takes it in: itself when within the image pixel limit a draft's photo is read
    // back within and the side a picture is drawn at (ImageBounds::fitted), else scaled down, in its
    // proportions, to fit within both (a phone camera's 48-megapixel photo to about 16.7 million
    // pixels), each side keeping at least one pixel, so that the slot, the draft and the upload all
    // hold the same photo.
    static std::shared_ptr<platform::Image> fitted(std::shared_ptr<platform::Image> photo);
    // Whether any draft file exists.
    static bool exists();

    static std::string path(const std::string& name);
    static std::string imageName(int slot); // "tmpImg1.png" for slot 0
};

} // namespace veltrox
