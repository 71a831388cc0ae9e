// What the profile page tells the screen that opened it.
#pragma once

#include "platform/graphics/Forward.h"

#include <memory>

namespace veltrox {

class PersonalCenterControllerDelegate {
public:
    virtual ~PersonalCenterControllerDelegate() = default;
    // A head photo was uploaded; `image` is what the server accepted.
    virtual void updateHeadImg(std::shared_ptr<platform::Image> image) = 0;
};

} // namespace veltrox
