// The draw result of a lottery order, handed inside {"luckDrawResult": ...}.
#pragma once

#include "Model/LuckDrawResult.h"

namespace veltrox {

struct LotteryResultReply {
    LuckDrawResult luckDrawResult;

    bool operator==(const LotteryResultReply&) const = default;
};

} // namespace veltrox
