/*
 * Stores a changed constant and requests layout from the owning view, if it still exists.
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"

namespace platform {

void LayoutConstraint::setConstant(double constant) {
    if (constant == m_constant) return;
    m_constant = constant;
    if (auto owner = view()) owner->setNeedsLayout();
}

} // namespace platform
