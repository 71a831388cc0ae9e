// What the news tab shows where its pages go after the channels failed to load: "频道加载失败" and a
// "重新加载" button that the tab wires to a new load.
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

struct NewsColumnsFailed {
    std::shared_ptr<platform::View> view; // white, over `pages`
    std::shared_ptr<platform::Button> retry;

    static NewsColumnsFailed create(platform::Rect pages);
};

} // namespace veltrox
