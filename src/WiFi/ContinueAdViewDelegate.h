// What the extension pop-up asks of its owner: to close it, or to extend the grant.
#pragma once

namespace veltrox {

class ContinueAdViewDelegate {
public:
    virtual ~ContinueAdViewDelegate() = default;
    virtual void closeAdView() = 0;
    virtual void continueAd() = 0;
};

} // namespace veltrox
