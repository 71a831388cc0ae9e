// What the editor's save row tells the editor: its save button and its delete button were tapped.
// The row holds both delegates weakly.
#pragma once

namespace veltrox {

class SaveReceiverCellDelegate {
public:
    virtual ~SaveReceiverCellDelegate() = default;
    virtual void save() = 0;
};

class DelReceiverCellDelegate {
public:
    virtual ~DelReceiverCellDelegate() = default;
    virtual void deleteReceiver() = 0;
};

} // namespace veltrox
