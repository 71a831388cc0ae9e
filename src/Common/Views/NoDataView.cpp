/*
 * A picture with a line of text under it, centred as one block. The parts are created with empty
 * frames, and layoutSubviews alone gives them their places, from the current bounds.
 */
#include "Common/Views/NoDataView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace veltrox {

namespace {
constexpr double kPictureSide = 100, kGap = 15, kTextHeight = 30;
} // namespace

NoDataView::NoDataView() : platform::View({0, 0, 320, 200}) {}

std::shared_ptr<NoDataView> NoDataView::loadFromNib() {
    auto view = std::shared_ptr<NoDataView>(new NoDataView());
    view->m_picture = platform::ImageView::create({});
    view->m_picture->setImageNamed("nodata_img");
    view->addSubview(view->m_picture);
    auto tips = platform::Label::create({}, "暂无数据");
    tips->setTextAlignment(platform::TextAlignment::Center);
    tips->setTextColor(platform::Color::rgb(153, 153, 153));
    tips->setFont(platform::Font::systemFont(15));
    view->addSubview(tips);
    view->tipsLbl = tips;
    view->layoutSubviews();
    return view;
}

void NoDataView::layoutSubviews() {
    // The picture gives way to the text in a box too low for both at full size.
    auto size = bounds().size;
    // At height 200 the picture keeps its 100 pt, top is (200 - 100 - 45) / 2 = 27.5 and the text
    // starts at 142.5. At height 80 the picture shrinks to 35, top is 0 and the text fills 50 to
    // 80.
    double side = std::clamp(size.height - kGap - kTextHeight, 0.0, kPictureSide);
    double top = std::max(0.0, (size.height - side - kGap - kTextHeight) / 2);
    m_picture->setFrame({(size.width - side) / 2, top, side, side});
    if (auto tips = tipsLbl.lock()) tips->setFrame({0, top + side + kGap, size.width, kTextHeight});
}

} // namespace veltrox
