// What the disconnect notice asks of its owner: to close it.
#pragma once

namespace veltrox {

class DisconnectViewDelegate {
public:
    virtual ~DisconnectViewDelegate() = default;
    virtual void closeDisconnectView() = 0;
};

} // namespace veltrox
