// The screen that presents the share panel: closes it and shares to the channel picked.
#pragma once

namespace veltrox {

class ShareViewDelegate {
public:
    virtual ~ShareViewDelegate() = default;
    virtual void doClose() = 0;
    virtual void doShareWeiXin() = 0;
    virtual void doSharePYQ() = 0;
    virtual void doShareQQ() = 0;
    virtual void doShareQQZ() = 0;
    virtual void doShareWB() = 0;
};

} // namespace veltrox
