// Puts area.db in place: the bundle carries a copy with every table and the region rows, and the
// first start copies it into the documents folder.
#pragma once

#include <string>

namespace veltrox {

class DBUtil {
public:
    DBUtil() = delete;

    // Copies the bundle's area.db into the documents folder when it is not there yet. True when the
    // database is in place afterwards.
    static bool copyFileFromResourceTOSandbox();
    // True when `targetFolder` holds the source's file name afterwards (already there, or copied).
    // The copy goes to a temporary file first, so a failed copy leaves nothing half-written.
    static bool copyMissingFile(const std::string& sourcePath, const std::string& targetFolder);
};

} // namespace veltrox
