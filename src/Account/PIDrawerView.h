// A free-hand drawing layer: a finger drags strokes (1 point wide, round caps) in the pen colour,
// or erases what lies under them. The drawing is kept as one image of the layer's size at scale 1,
// transparent where nothing is drawn, and shown by the layer itself.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ImageView.h"

namespace veltrox {

class PIDrawerView : public platform::ImageView {
public:
    static constexpr int64_t kModeNone = 0;
    static constexpr int64_t kModeDraw = 1;
    static constexpr int64_t kModeErase = 2;

    static std::shared_ptr<PIDrawerView> create(platform::Rect frame);

    void setDrawingMode(int64_t mode) { drawingMode = mode; }
    int64_t mode() const { return drawingMode; }
    void setSelectedColor(platform::Color color) { selectedColor = color; }
    // The drawing so far (nullptr when nothing is drawn).
    std::shared_ptr<platform::Image> drawing() const { return viewImage; }
    void clear();

    std::string className() const override { return "PIDrawerView"; }

private:
    PIDrawerView() : platform::ImageView({}, nullptr) {}
    // One touch followed, in the layer's coordinates.
    void touchBegan(platform::Point location);
    void touchMoved(platform::Point location);
    void touchEnded(platform::Point location);
    void initialize();
    void handleTouches();
    void drawLineNew();
    void eraseLine();
    void strokeSegment(bool erase);

    platform::Point previousPoint;
    platform::Point currentPoint;
    int64_t drawingMode = kModeNone;
    platform::Color selectedColor = platform::Color::black();
    std::shared_ptr<platform::Image> viewImage;
};

} // namespace veltrox
