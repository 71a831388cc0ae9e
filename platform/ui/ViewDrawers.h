// How the renderer draws the toolkit's own views: labels, buttons, image views, text fields and
// views, switches, page and segmented controls, activity indicators, table cells. Internal to
// ViewRenderer.
#pragma once

#include "platform/ui/ViewRenderer.h"

#include <functional>
#include <vector>

namespace platform {

struct ViewDrawerEntry {
    std::function<bool(const View&)> matches;
    ViewRenderer::Drawer drawer;
};

// Each toolkit class with its drawer; the renderer asks them after the registered drawers.
std::vector<ViewDrawerEntry> viewDrawers();

} // namespace platform
