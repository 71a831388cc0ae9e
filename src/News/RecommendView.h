// The recommendation page of a gallery with two recommended galleries ("RecommendView"): two
// tiles, one above the other, each with its picture and title; the second starts below the first
// one's title, however many lines it takes.
#pragma once

#include "News/RecommendDelegates.h"
#include "News/RecommendTile.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class RecommendView : public platform::View {
public:
    static std::shared_ptr<RecommendView> loadFromNib();

    std::weak_ptr<platform::ImageView> img1, img2;
    std::weak_ptr<platform::Label> title1, title2;
    std::weak_ptr<RecommendDelegate> delegate;

    void doBtn1();
    void doBtn2();
    void layoutSubviews() override;
    std::string className() const override { return "RecommendView"; }

private:
    RecommendView();
    RecommendTile m_first, m_second;
};

} // namespace veltrox
