#pragma once

namespace veltrox {

// Told by channel management after the server accepted a new channel arrangement.
class ColumnManageControllerDelegate {
public:
    virtual ~ColumnManageControllerDelegate() = default;
    virtual void updateColumn() = 0;
};

} // namespace veltrox
