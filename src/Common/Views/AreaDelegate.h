// Receives the area code the area picker settled on.
#pragma once

#include <string>

namespace veltrox {

class AreaDelegate {
public:
    virtual ~AreaDelegate() = default;
    virtual void updateAreaCode(const std::string& areaCode) = 0;
};

} // namespace veltrox
