// The one call channel management makes back into the news tab that opened it: after the server
// has accepted the new arrangement of channels, the tab asks for its channels again and rebuilds its
// channel bar and pages in the new order. Held weakly by the channel management page.
#pragma once

namespace veltrox {

// Told by channel management after the server accepted a new channel arrangement.
class ColumnManageControllerDelegate {
public:
    virtual ~ColumnManageControllerDelegate() = default;
    virtual void updateColumn() = 0;
};

} // namespace veltrox
