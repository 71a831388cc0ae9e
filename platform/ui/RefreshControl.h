// The shared part of the pull-to-refresh header and the load-more footer: a state, a text per
// state, and a target-action that runs once each time refreshing begins.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakTarget.h"

#include <functional>

namespace platform {

class ScrollView;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshControl : public View {
public:
    using Action = std::function<void()>;

    RefreshState state() const { return m_state; }
    bool isRefreshing() const { return m_state == RefreshState::Refreshing; }
    // Idle -> refreshing: makes room for itself and runs the action. Nothing in any other state.
    void beginRefreshing();
    // Refreshing -> idle: gives the room back. Nothing in any other state.
    void endRefreshing();
    // The text shown in `state` (each control has its own defaults).
    void setTitle(RefreshState state, std::string title);
    std::string title(RefreshState state) const;

    std::shared_ptr<ScrollView> scrollView() const { return m_scrollView.lock(); }
    // Set by the scroll view that shows the control.
    void attach(const std::shared_ptr<ScrollView>& scrollView);

    // The title fills the control, whatever size it was given after it came.
    void layoutSubviews() override;
    std::string displayedText() const override { return title(m_state); }
    std::string inspectionLine() const override { return "(" + title(m_state) + ")"; }
    bool inspectsSubviews() const override { return false; }

protected:
    RefreshControl(std::weak_ptr<const void> target, Action action, std::string titles[4]);
    void setState(RefreshState state);
    // Moves the scroll view's inset by `delta` at the control's edge.
    virtual void adjustInset(double delta) = 0;
    virtual void placeInScrollView() = 0;
    virtual double extent() const = 0;

private:
    RefreshState m_state = RefreshState::Idle;
    WeakTarget m_target;
    Action m_action;
    std::string m_titles[4];
    std::shared_ptr<Label> m_label;
    std::weak_ptr<ScrollView> m_scrollView;
};

} // namespace platform
