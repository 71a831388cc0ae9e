/*
 * Turns a comma-separated table into a map from code to full name. The header line is searched for
 * the two columns, so their positions may change; lookups afterwards use the map alone and never
 * touch the file.
 */
#include "peer/Regions.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace peer {

namespace {

// The fields of a line of the table, which quotes none.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        out.push_back(field);
    // getline gives no field after a final comma, so "a,b," would yield two; the empty third is
    // added here.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

} // namespace

Regions Regions::read(const std::filesystem::path& csv) {
    std::ifstream in(csv);
    std::string line;
    if (!in || !std::getline(in, line))
        throw std::runtime_error("cannot read the regions of " + csv.string());
    const auto head = fields(line);
    const auto id = std::find(head.begin(), head.end(), "id") - head.begin();
    const auto full = std::find(head.begin(), head.end(), "fullName") - head.begin();
    if (id == std::ptrdiff_t(head.size()) || full == std::ptrdiff_t(head.size()))
        throw std::runtime_error("no \"id\" and \"fullName\" columns in " + csv.string());
    Regions regions;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto row = fields(line);
        // Rows too short for both columns, blank lines included, are skipped: with the columns at
        // 0 and 3, a row needs four fields. A repeated code keeps its last row.
        if (row.size() > size_t(std::max(id, full))) regions.names[row[size_t(id)]] = row[size_t(full)];
    }
    return regions;
}

std::string Regions::fullName(const std::string& code) const {
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

} // namespace peer
