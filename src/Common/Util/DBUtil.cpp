#include "Common/Util/DBUtil.h"

#include "Common/Util/FoundationBridge.h"

#include <cstdio>
#include <unistd.h>

namespace veltrox {

bool DBUtil::copyFileFromResourceTOSandbox() {
    std::string documents = bridge::documentsPath();
    if (bridge::fileExists(documents + "/area.db"))
        return true;
    std::string source = bridge::bundlePathForResource("area", "db");
    return !source.empty() && copyMissingFile(source, documents);
}

bool DBUtil::copyMissingFile(const std::string& sourcePath, const std::string& targetFolder) {
    std::string name = sourcePath.substr(sourcePath.find_last_of('/') + 1);
    std::string target = targetFolder + "/" + name;
    if (bridge::fileExists(target))
        return true;
    if (sourcePath.empty() || name.empty() || !bridge::fileExists(sourcePath))
        return false;
    std::string temp = target + ".copy" + std::to_string(::getpid());
    (void)bridge::removeItem(temp);
    if (!bridge::copyItem(sourcePath, temp).ok()) {
        (void)bridge::removeItem(temp);
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        (void)bridge::removeItem(temp);
        return false;
    }
    return true;
}

} // namespace veltrox
