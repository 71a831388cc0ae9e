// An on/off switch. A tap flips it and sends ValueChanged; setOn from code sends nothing.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(Rect frame = {0, 0, 51, 31});

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return m_onTint; }
    void setOnTintColor(Color color) { m_onTint = color; }

    bool handleTap(Point point) override;
    std::string inspectionLine() const override;
    std::string className() const override { return "Switch"; }

private:
    explicit Switch(Rect frame) : Control(frame) {}
    bool m_on = false;
    Color m_onTint = Color::rgb(76, 217, 100);
};

} // namespace platform
