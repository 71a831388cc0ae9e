// The progress overlay: a modal cover over a view with, in a dark rounded box at its centre, a
// white spinner and a label ("加载中") under it. While it shows, taps on the covered view reach
// nothing. Hiding (animated: a 0.3 s fade on the loop's
// clock, optionally after a delay) ends with the delegate's hudWasHidden and the completion;
// with removeFromSuperViewOnHide the overlay also leaves its superview.
//
//     m_hud = ProgressHUD::showHUDAddedTo(view(), true);
//     m_hud->setLabelText("加载中");
//     m_hud->setDelegate(weak_from_this());
//     ...
//     m_hud->hide(true);   // later: hudWasHidden(*m_hud)
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {

class ActivityIndicator;
class Label;
class ProgressHUD;
class Timer;

class ProgressHUDDelegate {
public:
    virtual ~ProgressHUDDelegate() = default;
    virtual void hudWasHidden(ProgressHUD&) {}
};

enum class ProgressHUDMode { Indeterminate, Text };

class ProgressHUD : public View {
public:
    static constexpr double fadeDuration = 0.3;
    static std::shared_ptr<ProgressHUD> create(Rect frame = {});
    // A new overlay covering `view`, shown at once.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view, bool animated);
    // Hides the topmost overlay on `view`. True when there was one.
    static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);

    const std::string& labelText() const { return m_labelText; }
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const { return m_detailsText; }
    void setDetailsLabelText(std::string text);
    ProgressHUDMode mode() const { return m_mode; }
    void setMode(ProgressHUDMode mode) { m_mode = mode; }
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    std::shared_ptr<ProgressHUDDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ProgressHUDDelegate> delegate) { m_delegate = std::move(delegate); }
    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }

    void show(bool animated);
    void hide(bool animated, TimeInterval afterDelay = 0);
    bool isShowing() const { return m_showing; }

    bool handleTap(Point) override { return true; }
    void layoutSubviews() override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    int inspectionOrder() const override { return 2; }
    std::string className() const override { return "ProgressHUD"; }

private:
    explicit ProgressHUD(Rect frame);
    void finishHiding();

    std::string m_labelText, m_detailsText;
    ProgressHUDMode m_mode = ProgressHUDMode::Indeterminate;
    bool m_removeOnHide = false;
    bool m_showing = false;
    std::weak_ptr<ProgressHUDDelegate> m_delegate;
    std::function<void()> m_completion;
    std::shared_ptr<View> m_box;
    std::shared_ptr<ActivityIndicator> m_indicator;
    std::shared_ptr<Label> m_label;
    std::shared_ptr<Timer> m_pendingHide;
};

} // namespace platform
