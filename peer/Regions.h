// The mainland's regions by their codes, read from the app's region table (resources/data/
// region.csv: the code, its parent, its name and the full name from the province down), so that an
// order can write out the whole address of a receiver, who chose the area as a code.
//
//     Regions regions = Regions::read(source / "resources" / "data" / "region.csv");
//     regions.fullName("110105"); // "北京市朝阳区"
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace peer {

class Regions {
public:
    // The regions of a table in that CSV form. Throws std::runtime_error when the file cannot be read
    // or has no "id" and "fullName" columns.
    static Regions read(const std::filesystem::path& csv);

    // The region's full name ("110105": "北京市朝阳区", "4403": "广东省深圳市"); "" for a code the table
    // does not hold.
    std::string fullName(const std::string& code) const;

private:
    std::unordered_map<std::string, std::string> names; // code -> full name
};

} // namespace peer
