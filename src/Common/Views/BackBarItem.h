// The back button of the pushed screens' navigation bars: the picture "nav_btn_back" (in the app's
// green, or the tint the caller gives), named "返回" for accessibility and "navBack" for the
// inspector and the simulator, calling `method` on the receiver while it lives.
//
//     navigationItem()->setLeftBarButtonItem(BackBarItem::create(self<T>(), &T::doBack));
//     navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &T::doBack, Color::white()));
#pragma once

#include "Common/Views/ScreenKit.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>

namespace veltrox {

class BackBarItem {
public:
    BackBarItem() = delete;

    template <typename T, typename M>
    static std::shared_ptr<platform::BarButtonItem> create(const std::shared_ptr<T>& receiver, M method,
                                                           platform::Color tint = ScreenKit::green()) {
        return make(receiver, platform::bindWeak(receiver, std::move(method)), tint);
    }
    // The named button alone, its picture in `tint`; the caller gives it its action.
    static std::shared_ptr<platform::Button> button(platform::Color tint);

private:
    static std::shared_ptr<platform::BarButtonItem> make(std::weak_ptr<const void> target,
                                                         std::function<void()> action, platform::Color tint);
};

} // namespace veltrox
