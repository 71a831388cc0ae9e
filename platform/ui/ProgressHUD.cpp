/*
 * Shows, fades and lays out a modal progress overlay. A showing starts in show(), which cancels a
 * waiting hide, and ends in finishHiding(), which every route through hide() reaches, at once,
 * after a fade or after a delay. The showing flag stays set until that last step and guards
 * against ending twice. Label text is only stored by its setter; layoutSubviews() builds the box
 * when first needed and copies the text into it.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace platform {

std::shared_ptr<ProgressHUD> ProgressHUD::create(Rect frame) {
    return std::shared_ptr<ProgressHUD>(new ProgressHUD(frame));
}

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
    setHidden(true);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
    auto hud = create(view ? view->bounds() : Rect{});
    if (view) view->addSubview(hud);
    hud->show(animated);
    return hud;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return false;
    auto subviews = view->subviews();
    // Goes backwards because later subviews lie on top; overlays that are already hidden are
    // passed over.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it); hud && hud->isShowing()) {
            hud->setRemoveFromSuperViewOnHide(true);
            hud->hide(animated);
            return true;
        }
    return false;
}

void ProgressHUD::setLabelText(std::string text) {
    m_labelText = std::move(text);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text) {
    m_detailsText = std::move(text);
    setNeedsLayout();
}

void ProgressHUD::show(bool animated) {
    // A delayed hide from an earlier showing would otherwise close the overlay that is being shown
    // now.
    if (m_pendingHide) m_pendingHide->invalidate();
    m_pendingHide.reset();
    m_showing = true;
    setHidden(false);
    if (animated) {
        setAlpha(0.02);
        View::animate({.duration = fadeDuration}, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
    layoutIfNeeded();
}

void ProgressHUD::hide(bool animated, TimeInterval afterDelay) {
    if (!m_showing) return;
    // The fade holds only a weak reference, so waiting for it does not keep a discarded overlay
    // alive.
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    auto fade = [weak, animated] {
        auto self = weak.lock();
        // Checked when the delay is over, as another hide may have finished in the meantime.
        if (!self || !self->m_showing) return;
        self->m_pendingHide.reset();
        if (!animated) return self->finishHiding();
        View::animate(
            {.duration = fadeDuration}, [&] { self->setAlpha(0.02); },
            [weak](bool) {
                if (auto hud = weak.lock()) hud->finishHiding();
            });
    };
    if (afterDelay > 0)
        m_pendingHide = RunLoop::main().performAfter(afterDelay, weak, fade);
    else
        fade();
}

void ProgressHUD::finishHiding() {
    // Overlapping hides can both get here; the first clears the flag, so the delegate and the
    // completion hear of one showing once.
    if (!m_showing) return;
    // Leaving the superview or the delegate's reaction may drop the last other reference, while
    // members are still used below.
    auto protector = self<ProgressHUD>();
    m_showing = false;
    setHidden(true);
    // A fade leaves the alpha at 0.02. It is restored after hiding, so the overlay does not flash
    // up.
    setAlpha(1);
    if (m_removeOnHide) removeFromSuperview();
    if (auto d = delegate()) d->hudWasHidden(*this);
    // Runs a copy, because the completion may set a new one and so destroy the function being
    // executed.
    auto completion = m_completion;
    if (completion) completion();
}

void ProgressHUD::layoutSubviews() {
    if (!m_box) {
        m_box = View::create();
        m_box->setBackgroundColor(Color::black().withAlpha(0.8));
        m_box->setCornerRadius(10);
        m_box->setUserInteractionEnabled(false);
        m_indicator = ActivityIndicator::create(ActivityIndicatorStyle::WhiteLarge);
        m_indicator->startAnimating();
        m_label = Label::create();
        m_label->setTextColor(Color::white());
        m_label->setFont(Font::boldSystemFont(16));
        m_label->setTextAlignment(TextAlignment::Center);
        m_box->addSubview(m_indicator);
        m_box->addSubview(m_label);
        addSubview(m_box);
    }
    // The box holds the spinner and, under it, the label, with a margin of kMargin all round.
    constexpr double kMargin = 20, kGap = 8;
    m_label->setText(m_labelText);
    // Four margins are taken off: two inside the box and two outside it. A 320 wide overlay leaves
    // 240 for the text. An empty label counts as zero size and adds no gap.
    Size text = m_labelText.empty() ? Size{} : m_label->sizeThatFits({bounds().width() - 4 * kMargin, 0});
    Size spinner = m_indicator->frame().size;
    double width = std::max(spinner.width, text.width) + 2 * kMargin;
    double height = spinner.height + (text.height > 0 ? kGap + text.height : 0) + 2 * kMargin;
    // A 40 by 40 spinner over a text 60 wide and 20 high gives width 100 and height 108, so the
    // box becomes 108 square.
    width = std::max(width, height); // never narrower than high
    m_box->setFrame({(bounds().width() - width) / 2, (bounds().height() - height) / 2, width, height});
    m_indicator->setFrame({(width - spinner.width) / 2, kMargin, spinner.width, spinner.height});
    m_label->setFrame({(width - text.width) / 2, kMargin + spinner.height + kGap, text.width, text.height});
}

std::string ProgressHUD::inspectionLine() const {
    std::string line = "hud:";
    if (!m_labelText.empty()) line += " " + m_labelText;
    if (!m_detailsText.empty()) line += " — " + m_detailsText;
    return line;
}

} // namespace platform
