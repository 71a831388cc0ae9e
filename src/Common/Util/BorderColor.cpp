#include "Common/Util/BorderColor.h"

#include "platform/ui/View.h"

#include <map>
#include <memory>

namespace veltrox {

namespace {

// The stored colours by view. An entry holds its view weakly and dies with it: a dead view's entry
// is never read (a new view at the same address finds the old entry expired) and is dropped at the
// next store.
struct Stored {
    std::weak_ptr<const platform::Responder> view;
    platform::Color color;
};

std::map<const platform::View*, Stored>& storedColors() {
    static std::map<const platform::View*, Stored> colors;
    return colors;
}

} // namespace

std::optional<platform::Color> BorderColor::borderColorFromUIColor(const platform::View& view) {
    auto& colors = storedColors();
    auto found = colors.find(&view);
    if (found == colors.end() || found->second.view.expired()) return std::nullopt;
    return found->second.color;
}

void BorderColor::setBorderColorFromUIColor(platform::View& view, platform::Color color) {
    auto& colors = storedColors();
    std::erase_if(colors, [](const auto& entry) { return entry.second.view.expired(); });
    std::weak_ptr<const platform::Responder> owner = view.weak_from_this();
    if (!owner.expired()) colors[&view] = Stored{std::move(owner), color};
    setBorderColorFromUI(view, borderColorFromUIColor(view).value_or(color));
}

void BorderColor::setBorderColorFromUI(platform::View& view, platform::Color color) {
    view.setBorderColor(color);
}

} // namespace veltrox
