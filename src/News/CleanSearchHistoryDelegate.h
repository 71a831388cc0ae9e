// What the last row of the search history asks of its list: to clear the whole history.
#pragma once

namespace veltrox {

class CleanSearchHistoryDelegate {
public:
    virtual ~CleanSearchHistoryDelegate() = default;
    virtual void cleanHistory() {}
};

} // namespace veltrox
