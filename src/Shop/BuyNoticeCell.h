// The goods page's purchase notice: a heading, the sale (or lottery) time, the quantity (or the
// draw time) and the rules, by the goods' kind. The rules come as HTML and show as their plain
// text (NoticeHtml) in grey 15-pt type. Built anew, filled, for every redraw; `cellHeight` is the
// row height: the rules' height at the screen width less 28, plus 162.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <string>

namespace veltrox {

struct GoodsDetail;

class BuyNoticeCell : public platform::TableViewCell {
public:
    static std::shared_ptr<BuyNoticeCell> loadWithGoodsDetail(const GoodsDetail& goods);

    double cellHeight = 0;

    // "yyyy-MM-dd" of an epoch-milliseconds time, in the device's time zone.
    static std::string getDateWithStartTime(int64_t milliseconds);

    void layoutSubviews() override;
    std::string className() const override { return "BuyNoticeCell"; }

private:
    BuyNoticeCell();
    void build();
    std::shared_ptr<platform::Label> mainTitle, title01, dateLbl, title02, countLbl, title03, noticeLbl;
    std::shared_ptr<platform::LayoutConstraint> spLineH;
    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight;
    std::shared_ptr<platform::View> m_spLine;
};

} // namespace veltrox
