#include "Common/Util/DBUtil.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"

#include <unistd.h>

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
    if (Files::exists(target.value())) return true;
    if (!Files::exists(sourcePath)) return false;
    std::string temp = target.value() + ".copy" + std::to_string(::getpid());
    (void)Files::remove(temp); // only a leftover of an earlier try; absent is the usual case
    if (Files::copy(sourcePath, temp).ok() && Files::move(temp, target.value()).ok()) return true;
    (void)Files::remove(temp); // the copy already failed; a stray temporary is replaced next time
    return false;
}

} // namespace veltrox
