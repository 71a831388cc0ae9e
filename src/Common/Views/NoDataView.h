// The placeholder a list shows while it is empty: a picture and a text under it that the list
// may set (tipsLbl). Lists load it with NoDataView::loadFromNib, size and place it, and show or
// hide it with their emptiness; the picture and the text stay centred in whatever size it gets.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class NoDataView : public platform::View {
public:
    // The "NoDataView" layout, 320 by 200 points, with its default text.
    static std::shared_ptr<NoDataView> loadFromNib();

    std::weak_ptr<platform::Label> tipsLbl;

    std::string className() const override { return "NoDataView"; }
    void layoutSubviews() override;

private:
    NoDataView();

    std::shared_ptr<platform::ImageView> m_picture;
};

} // namespace veltrox
