// One page of a channel's news list. "updateNum" and "updateTime" are the body's values (the empty
// text when missing or null); an answer from the channel's stored first page carries neither, which
// is how the news tab tells it from a live one.
#pragma once

#include "Model/TitleList.h"

#include <optional>
#include <string>

namespace veltrox {

struct TitleListReply {
    TitleList titleList;
    std::optional<std::string> updateNum;
    std::optional<std::string> updateTime;

    bool operator==(const TitleListReply&) const = default;
};

} // namespace veltrox
