// How the renderer draws the toolkit's own views: labels, buttons, image views, text fields and
// views, switches, page and segmented controls, activity indicators, the loading spinner's ring,
// table cells. Internal to ViewRenderer.
#pragma once

#include "platform/ui/ViewRenderer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ViewDrawerEntry {
    std::function<bool(const View&)> matches;
    ViewRenderer::Drawer drawer;
};

// Each toolkit class with its drawer; the renderer asks them after the registered drawers.
std::vector<ViewDrawerEntry> viewDrawers();

// The text a label draws, or a button as its title: where it lands in the view's own bounds (the
// lines' room, and where their glyphs put ink) and whether it is cut short (an ellipsis, or lines
// that do not fit left out). Nothing for other views and for no text.
struct DrawnText {
    Rect rect;
    Rect ink;
    bool cut = false;
    std::vector<std::string> missing; // characters of the lines shown that no font draws
};
std::optional<DrawnText> drawnTextOf(const View& view);

} // namespace platform
