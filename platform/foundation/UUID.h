// Random (version 4) UUIDs as upper-case text: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
// The bits come from the kernel's CSPRNG (getrandom), read for several identifiers at a time; a
// forked child reads its own.
#pragma once

#include <string>

namespace platform {

class UUID {
public:
    static std::string generate();
};

} // namespace platform
