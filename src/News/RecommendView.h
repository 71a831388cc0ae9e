// The recommendation page of a gallery with two recommended galleries ("RecommendView"): two
// tiles, one above the other, each with its picture and title.
#pragma once

#include "News/RecommendDelegates.h"

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

namespace veltrox {

class RecommendView : public platform::View {
public:
    static std::shared_ptr<RecommendView> loadFromNib();

    std::weak_ptr<platform::ImageView> img1, img2;
    std::weak_ptr<platform::Label> title1, title2;
    std::weak_ptr<RecommendDelegate> delegate;

    void doBtn1();
    void doBtn2();
    std::string className() const override { return "RecommendView"; }

private:
    RecommendView();
};

} // namespace veltrox
