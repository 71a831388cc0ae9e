// The recommendation page of a gallery with one recommended gallery ("ReView"): its picture and
// title as one tile; a tap on it asks the delegate to open it.
#pragma once

#include "News/RecommendDelegates.h"

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

namespace veltrox {

class ReView : public platform::View {
public:
    static std::shared_ptr<ReView> loadFromNib();

    std::weak_ptr<platform::ImageView> reImg;
    std::weak_ptr<platform::Label> reTitle;
    std::weak_ptr<ReViewDelegate> delegate;

    void reBtnOnClick();
    std::string className() const override { return "ReView"; }

private:
    ReView();
};

} // namespace veltrox
