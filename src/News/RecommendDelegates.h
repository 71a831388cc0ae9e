// What the recommendation tiles at the end of a gallery tell the gallery: a single tile
// (ReView) calls doRecommend, the two-tile page (RecommendView) btn1OnClick or btn2OnClick.
#pragma once

namespace veltrox {

class ReViewDelegate {
public:
    virtual ~ReViewDelegate() = default;
    virtual void doRecommend() = 0;
};

class RecommendDelegate {
public:
    virtual ~RecommendDelegate() = default;
    virtual void btn1OnClick() = 0;
    virtual void btn2OnClick() = 0;
};

} // namespace veltrox
