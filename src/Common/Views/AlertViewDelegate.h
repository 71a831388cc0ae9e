// Told when the user confirms the shared confirm overlay.
#pragma once

namespace veltrox {

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertConfirm() {}
};

} // namespace veltrox
