// What the goods page's rows tell their page. Every operation is optional (empty by default); the
// rows hold their delegate weakly.
#pragma once

#include <nlohmann/json.hpp>

namespace veltrox {

// The price row: the buy button was tapped.
class PriceTypeCellDelegate {
public:
    virtual ~PriceTypeCellDelegate() = default;
    virtual void doBuy() {}
};

// The countdown row: a goods that had not started has run down to its start.
class CountdownStatusCellDelegate {
public:
    virtual ~CountdownStatusCellDelegate() = default;
    virtual void timeout() {}
};

// The specification chooser: a value was tapped; `choice` is the chooser's whole choice (name to
// value), the tapped value included.
class SpecificationCellDelegate {
public:
    virtual ~SpecificationCellDelegate() = default;
    virtual void choosedSpecification(const nlohmann::json& choice) { (void)choice; }
};

} // namespace veltrox
