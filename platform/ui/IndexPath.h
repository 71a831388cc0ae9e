// A row (or item) of a section, ordered by section, then row.
#pragma once

#include <compare>
#include <string>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;
    int item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
    std::string toString() const { return std::to_string(section) + "." + std::to_string(row); }
};

} // namespace platform
