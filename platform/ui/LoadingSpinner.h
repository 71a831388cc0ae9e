// The circular loading spinner of web pages: a turning ring with a title under it, centred in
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
class SpinnerRing;

class LoadingSpinner : public View {
public:
    static constexpr double ringSize = 40;
    // One turn of the ring, in seconds.
    static constexpr double turnDuration = 0.8;
    static std::shared_ptr<LoadingSpinner> create(std::string title = {});

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    // The ring's colour: the app's green by default.
    Color ringColor() const;
    void setRingColor(Color color);
    // Adds the spinner centred in `view` and starts turning the ring ("rotation" keyed animation
    // of the ring).
    void showInView(const std::shared_ptr<View>& view);
    // Stops the rotation and leaves the superview.
    void dismiss();
    bool isSpinning() const;

    std::string displayedText() const override { return m_title; }
    std::string inspectionLine() const override { return "spinner: " + m_title; }
    bool inspectsSubviews() const override { return false; }
    std::string className() const override { return "LoadingSpinner"; }

private:
    explicit LoadingSpinner(std::string title);
    std::string m_title;
    std::shared_ptr<SpinnerRing> m_ring;
    std::shared_ptr<Label> m_label;
};

} // namespace platform
