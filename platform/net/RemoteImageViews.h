// Remote images straight into image views and buttons, through RemoteImageLoader::shared().
//
// The placeholder shows at once (or the image itself, when the cache has it); the loaded image
// replaces it on the main thread; a failure leaves the placeholder. A new call for the same view
// (or the same button state) drops the previous call's delivery, so a reused cell never shows
// another row's image. The completion runs after the image is set, with the image or the error,
// unless the view has gone.
//
//     RemoteImageViews::setImage(cell->headImg, info.headUrl, Image::named("default_head_img"));
#pragma once

#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Control.h"

#include <memory>
#include <string>

namespace platform {

class Button;
class Image;
class ImageView;

class RemoteImageViews {
public:
    static void setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                         std::shared_ptr<Image> placeholder = nullptr,
                         RemoteImageLoader::Completion completion = {});
    static void setImage(const std::shared_ptr<Button>& button, const std::string& url, ControlState state,
                         std::shared_ptr<Image> placeholder = nullptr,
                         RemoteImageLoader::Completion completion = {});
    static void setBackgroundImage(const std::shared_ptr<Button>& button, const std::string& url,
                                   ControlState state, std::shared_ptr<Image> placeholder = nullptr,
                                   RemoteImageLoader::Completion completion = {});
    // Drops the pending delivery of the view (all of a button's states).
    static void cancel(const ImageView& view);
    static void cancel(const Button& button);
};

} // namespace platform
