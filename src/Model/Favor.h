// A row of the local mirror of the user's favourites: content `fId` is a favourite of `userId`.
#pragma once

#include <string>

namespace veltrox {

struct Favor {
    std::string fId;
    std::string userId;

    bool operator==(const Favor&) const = default;
};

} // namespace veltrox
