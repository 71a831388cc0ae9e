// The photos of a return application: up to three, filled in order, each with the text form of
// its photo-library reference. A library photo can be attached once; a camera photo has no
// reference and is never taken for one already attached. Removing a photo moves the later ones up.
//
//     RefundPhotos photos;
//     if (!photos.add({image, media.referenceURL})) WiFiUtil::showMessage("该照片已存在");
//     photos.remove(1);                     // the photo of slot 1; slots 2 and 3 move up
#pragma once

#include "platform/graphics/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class RefundPhotos {
public:
    static constexpr int kSlots = 3;
    struct Photo {
        std::shared_ptr<platform::Image> image;
        std::string reference; // empty for a camera photo
    };

    // Attaches `photo` in the next free slot; false (nothing changes) when its library reference
    // is already attached or every slot is full.
    bool add(Photo photo);
    // Removes the photo of slot `slot` (1 to 3); nothing for an empty slot.
    void remove(int slot);
    bool holdsReference(const std::string& reference) const;

    // The photo of slot `slot` (1 to 3), or nullptr.
    const Photo* at(int slot) const;
    int count() const { return static_cast<int>(m_photos.size()); }
    // The number of the next free slot: 1 to 4 (4 when all three hold photos).
    int imgIndex() const { return count() + 1; }

private:
    std::vector<Photo> m_photos;
};

} // namespace veltrox
