// The statistics table as tests read it: every counter of the current user as
// "name:typeId:count", in the table's order ({"closed"} when the database cannot open).
#pragma once

#include "Common/Util/SQLiteUtil.h"

#include <string>
#include <vector>

namespace veltrox::test {

inline std::vector<std::string> counters() {
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return {"closed"};
    auto rows = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row[0] + ":" + row[1] + ":" + row[2]);
    return out;
}

} // namespace veltrox::test
