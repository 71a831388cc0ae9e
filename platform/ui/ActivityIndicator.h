// The small spinning wheel. By default stopped, and hidden while stopped.
#pragma once

#include "platform/ui/View.h"

namespace platform {

// Fixes both size and colour at construction: WhiteLarge is 37 points square, the others 20; Gray
// is half white, the others full white.
enum class ActivityIndicatorStyle { White, WhiteLarge, Gray };

class ActivityIndicator : public View {
public:
    static std::shared_ptr<ActivityIndicator>
    create(ActivityIndicatorStyle style = ActivityIndicatorStyle::Gray);

    ActivityIndicatorStyle style() const { return m_style; }
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return m_animating; }
    void startAnimating();
    void stopAnimating();

    // Empty while stopped, so only a running wheel reports anything.
    std::string inspectionLine() const override { return m_animating ? "(spinning)" : ""; }
    std::string className() const override { return "ActivityIndicator"; }

private:
    explicit ActivityIndicator(ActivityIndicatorStyle style);
    ActivityIndicatorStyle m_style;
    Color m_color;
    // Together with m_animating being false, this default matches the constructor's
    // setHidden(true); change one and the other must follow.
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
};

} // namespace platform
