// What the carousel row tells its list: the item its strip came to rest on.
#pragma once

namespace veltrox {

struct TopInfo;

class topImgCellDelegate {
public:
    virtual ~topImgCellDelegate() = default;
    virtual void topImgCellScrolledWith(const TopInfo&) {}
};

} // namespace veltrox
