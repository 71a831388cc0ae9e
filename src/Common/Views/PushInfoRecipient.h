// A screen that shows one stored push message: the message detail. The message centre finds it by
// its scene id ("msgDetailController") and hands it the message before pushing it.
#pragma once

#include "Model/PushInfo.h"

namespace veltrox {

class PushInfoRecipient {
public:
    virtual ~PushInfoRecipient() = default;
    virtual void setPushInfo(const PushInfo& info) = 0;
};

} // namespace veltrox
