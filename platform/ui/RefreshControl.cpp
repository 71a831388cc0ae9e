/*
 * Runs the state shared by both refresh controls and keeps the label in step with it. Beginning
 * sets the state, opens room through the subclass's adjustInset() and then runs the action; ending
 * sets Idle and takes the same extent away again. Subclasses decide the edge, the position and
 * what starts a refresh.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/ScrollView.h"

namespace platform {

RefreshControl::RefreshControl(std::weak_ptr<const void> target, Action action, std::string titles[4])
    : View({}), m_target(std::move(target)), m_action(std::move(action)) {
    // Titles are indexed by the enum's value, so their order must match RefreshState.
    for (int i = 0; i < 4; ++i)
        m_titles[i] = titles[i];
    setBackgroundColor(Color::clear());
}

void RefreshControl::attach(const std::shared_ptr<ScrollView>& scrollView) {
    m_scrollView = scrollView;
    if (!m_label) {
        m_label = Label::create();
        m_label->setFont(Font::systemFont(13));
        m_label->setTextColor(Color::rgb(90, 90, 90));
        m_label->setTextAlignment(TextAlignment::Center);
        addSubview(m_label);
    }
    placeInScrollView();
    // Setting the same state again fills the label and sizes it to the frame just placed.
    setState(m_state);
}

void RefreshControl::setTitle(RefreshState state, std::string title) {
    m_titles[int(state)] = std::move(title);
    setState(m_state);
}

std::string RefreshControl::title(RefreshState state) const {
    return m_titles[int(state)];
}

void RefreshControl::setState(RefreshState state) {
    m_state = state;
    if (m_label) {
        m_label->setText(title(state));
        m_label->setFrame(bounds());
    }
}

void RefreshControl::layoutSubviews() {
    View::layoutSubviews();
    if (m_label) m_label->setFrame(bounds());
}

void RefreshControl::beginRefreshing() {
    // Idle and Pulling may both begin.
    if (m_state == RefreshState::Refreshing || m_state == RefreshState::NoMoreData) return;
    auto protector = self<RefreshControl>();
    // The state changes before the inset and the action, so a nested call to begin is stopped by
    // the check above.
    setState(RefreshState::Refreshing);
    adjustInset(extent());
    auto keep = m_target.hold();
    if (!keep || !m_action) return;
    auto action = m_action;
    action();
}

void RefreshControl::endRefreshing() {
    // Keeps a second end from removing the inset twice.
    if (m_state != RefreshState::Refreshing) return;
    setState(RefreshState::Idle);
    adjustInset(-extent());
}

} // namespace platform
