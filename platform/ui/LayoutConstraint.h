// A layout constraint reduced to what layout code reads: a named constant. There is no solver;
// a view's layoutSubviews (or its controller) reads the constants it owns and sets frames.
//
//     auto lineH = LayoutConstraint::create("lineHeight", 1);
//     line->addConstraint(lineH);
//     lineH->setConstant(1 / Screen::main().scale());   // one device pixel
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class View;

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static std::shared_ptr<LayoutConstraint> create(std::string identifier, double constant = 0) {
        return std::shared_ptr<LayoutConstraint>(new LayoutConstraint(std::move(identifier), constant));
    }

    const std::string& identifier() const { return m_identifier; }
    double constant() const { return m_constant; }
    // Stores the constant and asks the owning view for a layout pass when it changed.
    void setConstant(double constant);
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // The view the constraint was added to (set by View::addConstraint).
    std::shared_ptr<View> view() const { return m_view.lock(); }
    void setView(std::weak_ptr<View> view) { m_view = std::move(view); }

private:
    LayoutConstraint(std::string identifier, double constant)
        : m_identifier(std::move(identifier)), m_constant(constant) {}
    std::string m_identifier;
    double m_constant;
    bool m_active = true;
    std::weak_ptr<View> m_view;
};

} // namespace platform
