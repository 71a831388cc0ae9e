#include "Common/Util/DBUtil.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"

#include <cerrno>

namespace veltrox {

using platform::Files;

bool DBUtil::copyFileFromResourceTOSandbox() {
    std::string documents = platform::Sandbox::current().documents();
    if (Files::exists(documents + "/area.db")) return true;
    auto source = platform::Bundle::main().pathForResource("area", "db");
    return source && copyMissingFile(*source, documents);
}

bool DBUtil::copyMissingFile(const std::string& sourcePath, const std::string& targetFolder) {
    std::string name = sourcePath.substr(sourcePath.find_last_of('/') + 1);
    auto target = Files::childPath(targetFolder, name);
    if (!target.ok()) return false;
    // Whole or not at all, into the folder reached by descriptor, and never over a file that came
    // meanwhile; a temporary a killed copy left goes with the folder's stale temporaries.
    auto copied = platform::FileCalls::copyIfMissing(sourcePath, target.value());
    return copied.ok() || copied.error().code == EEXIST;
}

} // namespace veltrox
