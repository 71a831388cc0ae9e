// A read mark: the news item `rId` has been read by `userId`.
#pragma once

#include <string>

namespace veltrox {

struct ReadedInfo {
    std::string rId;
    std::string userId;

    bool operator==(const ReadedInfo&) const = default;
};

} // namespace veltrox
