// The recommendation page of a gallery with one recommended gallery ("ReView"): its picture and
// title as one tile; a tap on it asks the delegate to open it.
#pragma once

#include "News/RecommendDelegates.h"
#include "News/RecommendTile.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class ReView : public platform::View {
public:
    static std::shared_ptr<ReView> loadFromNib();

    std::weak_ptr<platform::ImageView> reImg;
    std::weak_ptr<platform::Label> reTitle;
    std::weak_ptr<ReViewDelegate> delegate;

    void reBtnOnClick();
    void layoutSubviews() override;
    std::string className() const override { return "ReView"; }

private:
    ReView();
    RecommendTile m_tile;
};

} // namespace veltrox
