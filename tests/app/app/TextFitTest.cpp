// Rows whose texts vary show them whole on the narrowest and the usual screen: the user's lottery
// number, the purchase limit and a rush-buy's closing text, a voucher's title and code, the order amount's
// title; and the address card's default mark stays inside its card.
#include "Order/Address/ReceiverCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/Voucher/MyVoucherCell.h"
#include "Shop/GoodsInfoCell.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace veltrox::test {
namespace {

// Whether `label` draws its whole text in its frame: wrapped at its width, the text needs no more
// lines than the label allows and no more height than its frame has.
testing::AssertionResult fits(const std::shared_ptr<platform::Label>& label) {
    auto& measurer = platform::TextMeasurer::current();
    double width = label->frame().width();
    double whole = measurer.measure(label->text(), label->font(), width, 0, 0).height;
    double shown = measurer.measure(label->text(), label->font(), width, label->numberOfLines(), 0).height;
    if (whole <= shown + 0.5 && whole <= label->frame().height() + 0.5) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"" << label->text() << "\" needs " << whole << " points high at width " << width << ", shows "
           << std::min(shown, label->frame().height());
}

const double kWidths[] = {320, 375};

// A row of `width` x `height` filled by `fill`, laid out.
template <typename Cell>
std::shared_ptr<Cell> laidOut(double width, double height, const std::function<void(Cell&)>& fill) {
    auto cell = Cell::loadFromNib();
    cell->setFrame({0, 0, width, height});
    fill(*cell);
    cell->layoutIfNeeded();
    return cell;
}

TEST(TextFit, GoodsRowsShowTheLotteryNumberAndThePurchaseLimitWhole) {
    platform::test::TestEnvironment env;
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        auto cell = laidOut<GoodsInfoCell>(width, 122, [](GoodsInfoCell& row) {
            row.priceUnitLbl->setHidden(true);
            row.price->setFont(platform::Font::systemFont(14));
            row.price->setText("抽奖号：1000012345");
            row.lotteryCount->setText("未中奖");
            row.lotteryCount->setHidden(false);
            row.limitCount->setText("每人限购2件");
        });
        EXPECT_TRUE(fits(cell->price));
        EXPECT_TRUE(fits(cell->lotteryCount));
        EXPECT_TRUE(fits(cell->limitCount));
        EXPECT_LE(cell->price->frame().maxX(), cell->lotteryCount->frame().minX());

        // A rush-buy row: its closing text beside the list price.
        auto rush = laidOut<GoodsInfoCell>(width, 122, [](GoodsInfoCell& row) {
            row.price->setText("29.90");
            row.marketPrice->setText("原价:69.00元");
            row.endMsg->setText("每人限购1把，售完即止");
            row.endMsg->setHidden(false);
        });
        for (const auto& label : {rush->price, rush->marketPrice, rush->endMsg})
            EXPECT_TRUE(fits(label));
        EXPECT_LE(rush->marketPrice->frame().maxX(), rush->endMsg->frame().minX());
        EXPECT_LE(rush->price->frame().maxX(), rush->priceUnitLbl->frame().minX());
    }
}

TEST(TextFit, AVouchersTitleCodeAndEndDateShowWhole) {
    platform::test::TestEnvironment env;
    for (double width : kWidths) {
        for (const char* title : {"【秒杀】咖啡兑换券", "【秒杀】城市交通卡充值券 50元"}) {
            SCOPED_TRACE(testing::Message() << width << " " << title);
            auto cell = laidOut<MyVoucherCell>(width, 96, [&](MyVoucherCell& row) {
                row.titleLbl->setText(title);
                row.statusLbl->setText("可消费");
                row.codeLbl->setText("消费券号：8812 3301 5520");
                row.outDateLbl->setText("2027-01-31");
            });
            for (const auto& label : {cell->titleLbl, cell->statusLbl, cell->codeLbl, cell->outDateLbl})
                EXPECT_TRUE(fits(label));
            EXPECT_LE(cell->titleLbl->frame().maxX(), cell->statusLbl->frame().minX());
            EXPECT_LE(cell->titleLbl->frame().maxY(), cell->codeLbl->frame().minY());
            EXPECT_LE(cell->codeLbl->frame().maxX(), cell->outDateLbl->frame().minX());
            // Inside the voucher's card, which ends 8 points above the row's end.
            EXPECT_LE(cell->codeLbl->frame().maxY(), cell->bgImgView->frame().height());
        }
    }
}

TEST(TextFit, TheOrderAmountsTitleShowsWhole) {
    platform::test::TestEnvironment env;
    auto cell = laidOut<OrderNormalCell>(320, 44, [](OrderNormalCell& row) {
        row.title->setText("订单金额（含运费）");
        row.subTitle->setText("¥128.00");
    });
    EXPECT_TRUE(fits(cell->title));
    EXPECT_TRUE(fits(cell->subTitle));
}

TEST(TextFit, TheDefaultMarkStaysInsideTheAddressCard) {
    platform::test::TestEnvironment env;
    auto cell = laidOut<ReceiverCell>(375, ReceiverCell::rowHeight,
                                      [](ReceiverCell& row) { row.defaultImg->setHidden(false); });
    platform::Rect card = cell->mainView->bounds();
    EXPECT_LE(cell->defaultImg->frame().maxY(), card.maxY());
}

} // namespace
} // namespace veltrox::test
