#include "Order/Voucher/MyVoucherCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace veltrox {

std::shared_ptr<MyVoucherCell> MyVoucherCell::loadFromNib() {
    auto cell = std::shared_ptr<MyVoucherCell>(new MyVoucherCell());
    cell->setBackgroundColor(ScreenKit::pageBackground());
    cell->bgImgView = platform::ImageView::create();
    cell->bgImgView->setBackgroundColor(platform::Color::white());
    cell->bgImgView->setCornerRadius(6);
    cell->bgImgView->setAccessibilityIdentifier("voucherCard");
    cell->imgView = platform::ImageView::create();
    cell->imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    cell->imgView->setClipsToBounds(true);
    cell->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->codeLbl = ScreenKit::label(13, OrderRowStyle::greyText());
    cell->statusLbl = ScreenKit::label(14, OrderRowStyle::darkText());
    cell->statusLbl->setTextAlignment(platform::TextAlignment::Right);
    cell->outDateLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->outDateLbl->setTextAlignment(platform::TextAlignment::Right);
    auto content = cell->contentView();
    content->addSubview(cell->bgImgView);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->imgView, cell->titleLbl, cell->codeLbl, cell->statusLbl, cell->outDateLbl})
        cell->bgImgView->addSubview(view);
    double trailing = 0.3 * platform::Screen::main().bounds().width();
    cell->titleTrailing = platform::LayoutConstraint::create("titleTrailing", trailing);
    cell->subTitleTrailing = platform::LayoutConstraint::create("subTitleTrailing", trailing);
    content->addConstraint(cell->titleTrailing);
    content->addConstraint(cell->subTitleTrailing);
    return cell;
}

MyVoucherCell::MyVoucherCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void MyVoucherCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width() - 20;
    bgImgView->setFrame({10, 8, width, bounds().height() - 8});
    imgView->setFrame({10, 10, 68, 68});
    double textX = 88;
    // The title runs up to the status beside it (no further than the trailing margin would allow
    // on a wide screen); a title too long for one line there takes a second line, and the code
    // and the end date move down under it.
    statusLbl->setFrame({width - 80, 14, 70, 22});
    double titleWidth = std::max(width - titleTrailing->constant(), statusLbl->frame().minX() - 6) - textX;
    bool titleOneLine = std::ceil(titleLbl->sizeThatFits({0, 0}).width) <= titleWidth;
    titleLbl->setNumberOfLines(titleOneLine ? 1 : 2);
    if (titleOneLine)
        titleLbl->setFrame({textX, 14, titleWidth, 22});
    else
        titleLbl->setFrame({textX, 8, titleWidth, std::ceil(titleLbl->sizeThatFits({titleWidth, 0}).height)});
    double codeTop = titleOneLine ? 48.0 : titleLbl->frame().maxY() + 4;
    // The voucher's code runs up to the end date beside it (no further than the trailing margin
    // would allow when the date is long), so the whole code shows.
    double dateWidth = std::min(80.0, std::ceil(outDateLbl->sizeThatFits({0, 0}).width));
    outDateLbl->setFrame({width - 10 - dateWidth, codeTop, dateWidth, 20});
    double codeRight = std::max(width - subTitleTrailing->constant(), width - 10 - dateWidth - 6);
    // A code too long for one line there (a narrow screen) takes a second line.
    bool oneLine = std::ceil(codeLbl->sizeThatFits({0, 0}).width) <= codeRight - textX;
    codeLbl->setNumberOfLines(oneLine ? 1 : 2);
    codeLbl->setFrame(
        {textX, oneLine || !titleOneLine ? codeTop : 42.0, codeRight - textX, oneLine ? 20.0 : 36.0});
}

} // namespace veltrox
