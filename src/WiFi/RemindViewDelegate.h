// What the reconnect notice asks of its owner: to close it.
#pragma once

namespace veltrox {

class RemindViewDelegate {
public:
    virtual ~RemindViewDelegate() = default;
    virtual void closeRemind() = 0;
};

} // namespace veltrox
