// What a keyword row of the search history asks of its list: to remove its keyword.
#pragma once

namespace veltrox {

class RemoveSearchKeyDelegate {
public:
    virtual ~RemoveSearchKeyDelegate() = default;
    virtual void removeKeyWithIndex(int) {}
};

} // namespace veltrox
