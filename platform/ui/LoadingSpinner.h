// The circular loading spinner of web pages: a rotating ring with a title under it, centred in
// the view it is shown in. It does not block touches.
//
//     m_spinner = LoadingSpinner::create("正在加载...");
//     m_spinner->showInView(view());
//     ...
//     m_spinner->dismiss();
#pragma once

#include "platform/ui/View.h"

namespace platform {

class Label;

class LoadingSpinner : public View {
public:
    static constexpr double ringSize = 40;
    static std::shared_ptr<LoadingSpinner> create(std::string title = {});

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    Color ringColor() const { return m_ringColor; }
    void setRingColor(Color color) { m_ringColor = color; }
    // Adds the spinner centred in `view` and starts the rotation ("rotation" keyed animation).
    void showInView(const std::shared_ptr<View>& view);
    // Stops the rotation and leaves the superview.
    void dismiss();
    bool isSpinning() const { return animationForKey("rotation") != nullptr; }

    std::string displayedText() const override { return m_title; }
    std::string inspectionLine() const override { return "spinner: " + m_title; }
    bool inspectsSubviews() const override { return false; }
    std::string className() const override { return "LoadingSpinner"; }

private:
    explicit LoadingSpinner(std::string title);
    std::string m_title;
    Color m_ringColor = Color::rgb(57, 180, 74);
    std::shared_ptr<Label> m_label;
};

} // namespace platform
