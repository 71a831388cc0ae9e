#include "platform/graphics/ImageDecoder.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"

namespace platform {

DispatchQueue& ImageDecoder::queue() {
    static NoDestructor<DispatchQueue> queue("ImageDecoder"); // never torn down: a block may outlive main
    return *queue;
}

void ImageDecoder::named(const std::string& name, std::function<void(std::shared_ptr<Image>)> done) {
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    queue().async([name, done = std::move(done), pending] {
        auto image = Image::named(name);
        RunLoop::main().post([done, image] { done(image); });
        *pending = {}; // after the post: nothing pending and nothing posted means it has arrived
    });
}

} // namespace platform
