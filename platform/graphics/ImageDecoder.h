// Bundle images decoded off the calling thread: the file is read and decoded on the image decoder's
// queue (through Image::named, so the image is cached for every later caller) and the answer comes
// back on the main run loop in a later turn. For pictures that need not be there in the turn that
// asks for them, so that the turn does not wait for the decoder.
//
//     ImageDecoder::named("message_icon", [weak](std::shared_ptr<Image> image) {
//         if (auto view = weak.lock()) view->setImage(image);   // nullptr when the bundle lacks it
//     });
//
// Each request is pending work (PendingWork) until its answer has been posted, so a test waiting
// until nothing is pending sees the picture.
#pragma once

#include "platform/foundation/Forward.h"
#include "platform/graphics/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class ImageDecoder {
public:
    ImageDecoder() = delete;
    // Image::named(`name`) on the decoder's queue; `done` runs on the main loop with the image.
    static void named(const std::string& name, std::function<void(std::shared_ptr<Image>)> done);
    // The serial queue the decoding runs on (a test may hold it to see what waits for it).
    static DispatchQueue& queue();
};

} // namespace platform
