// One row of the region table: a province (2-character id), city (4) or district (6).
// Filled by SQLiteUtil's region reads; `parentCity` is never read from the table.
#pragma once

#include <string>

namespace veltrox {

struct CityInfo {
    std::string cid;
    std::string parentId; // empty for a province
    std::string parentCity;
    std::string name;
    std::string fullName;
    std::string showName; // what the pickers show
    std::string isCapital;
    std::string code;
    std::string spell;
    std::string shortSpell;
    std::string xName;

    bool operator==(const CityInfo&) const = default;
};

} // namespace veltrox
