#include "Common/Views/NoDataView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

NoDataView::NoDataView() : platform::View({0, 0, 320, 200}) {}

std::shared_ptr<NoDataView> NoDataView::loadFromNib() {
    auto view = std::shared_ptr<NoDataView>(new NoDataView());
    auto picture = platform::ImageView::create({110, 20, 100, 100});
    picture->setImageNamed("nodata_img");
    view->addSubview(picture);
    auto tips = platform::Label::create({10, 135, 300, 30}, "暂无数据");
    tips->setTextAlignment(platform::TextAlignment::Center);
    tips->setTextColor(platform::Color::rgb(153, 153, 153));
    tips->setFont(platform::Font::systemFont(15));
    view->addSubview(tips);
    view->tipsLbl = tips;
    return view;
}

} // namespace veltrox
