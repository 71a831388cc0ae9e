// The app-wide shake flags: `isShake` (a shake is refused while it is set: the shake screen is open,
// or the app has not finished starting) and `shakeTipsFlg` (the shake hint has been shown this run).
// The application delegate provides them; screens read and set them through this interface.
#pragma once

namespace veltrox {

class ShakeFlags {
public:
    virtual ~ShakeFlags() = default;
    virtual bool isShake() const = 0;
    virtual void setShake(bool isShake) = 0;
    virtual bool shakeTipsFlg() const = 0;
    virtual void setShakeTipsFlg(bool shown) = 0;
};

} // namespace veltrox
