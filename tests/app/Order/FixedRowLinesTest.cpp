/*
 * Runs one check over a table of rows with fixed heights. A table entry builds its cell, puts a
 * long text into one label and hands back both. The loop then gives the cell the listed height,
 * adds it to a host screen, lays out the window and reads the label's line limit, its frame and
 * the marks the inspector reports. That order matters, because the frame and the ellipsis are read
 * from what the layout has produced. The host screen is shared by all rows, so a row is taken off
 * before the next one is added.
 */
#include "tests/apphelp/AppUnderTest.h"

#include "Model/ConfirmOrder.h"
#include "Order/Address/ReceiverCell.h"
#include "Order/OrderCell.h"
#include "Order/OrderGoodsCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/OrderReceiverCell.h"
#include "Order/Voucher/MyVoucherCell.h"
#include "Shop/CountdownStatusCell.h"
#include "Shop/GoodsInfoCell.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrox::test {
namespace {

// A server's text far longer than any of these rows shows.
std::string longText() {
    // The text has no spaces or line breaks, so the label's width decides where it wraps. One copy
    // is 41 characters long, so four copies give 164.
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += "新疆维吾尔自治区伊犁哈萨克自治州伊宁市解放路街道斯大林街一巷十二号楼三单元五零二室";
    return text;
}

class FixedRowLinesTest : public testing::Test {
protected:
    // The app has to be running before a screen can be shown in it. The host is a plain view
    // controller, which leaves the row under test as the content that the test itself adds.
    void SetUp() override {
        app.start();
        host = platform::ViewController::create();
        app.showInTab(host);
    }

    // Declared before `host`, so the fixture lets go of its host screen first and tears the app
    // down last.
    AppUnderTest app;
    std::shared_ptr<platform::ViewController> host;
};

// The rows whose height is fixed keep a long server text to a set number of lines and end it in an
// ellipsis: the label's frame holds all those lines (an ellipsis after fewer would hide a line the
// row has room for), lies inside the row, and the ellipsis is drawn.
TEST_F(FixedRowLinesTest, ALongTextEndsInAnEllipsisAfterItsLines) {
    // One row to check. `row` names it in failure messages, `height` is the height the cell is
    // given, and `lines` is the exact line limit its label must have, not an upper bound.
    struct Case {
        const char* row;
        double height;
        int lines;
        // Makes the row and fills the label under test with `text`; returns both.
        std::function<std::pair<std::shared_ptr<platform::TableViewCell>, std::shared_ptr<platform::Label>>(
            const std::string& text)>
            make;
    };
    // The receiver row with a notice strip `strip` high (24 for lottery goods, else 0).
    auto receiverRow = [](double strip) {
        // `strip` is captured by value because this inner function runs later, from the case
        // table, after the outer call has returned.
        return [strip](const std::string& text) {
            auto cell = OrderReceiverCell::loadXib();
            // The two receiver cases differ in this constraint and in the row height that goes
            // with it: 70 without the strip, 70 + 24 = 94 with it.
            cell->tipsViewH->setConstant(strip);
            cell->addr->setText(text);
            // Naming the first type turns the cell into its base-class pointer, so the cases
            // return the same kind of pair whatever their cell class is.
            return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->addr);
        };
    };
    // Where a cell class has a `rowHeight`, the case uses it. The other heights are plain numbers,
    // so a change to one of those rows has to be made here as well.
    const Case cases[] = {
        {"goods row, name", GoodsInfoCell::rowHeight, 2,
         [](const std::string& text) {
             auto cell = GoodsInfoCell::loadFromNib();
             cell->name->setText(text);
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->name);
         }},
        {"order row, goods title", OrderCell::rowHeight, 2,
         [](const std::string& text) {
             auto cell = OrderCell::loadFromNib();
             // The title goes in through the cell's own filling method, so whatever that method
             // does to the text is part of the check.
             cell->showGoods("2", text, "");
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->titleLbl);
         }},
        {"confirmation goods row, title", 117, 2,
         [](const std::string& text) {
             ConfirmOrder order;
             order.promotion_number = "2";
             order.goods_name = text;
             auto cell = OrderGoodsCell::loadWithConfirmOrder(order);
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->title);
         }},
        {"voucher row, title", MyVoucherCell::rowHeight, 2,
         [](const std::string& text) {
             auto cell = MyVoucherCell::loadFromNib();
             cell->titleLbl->setText(text);
             // This label gets a short text, so the long title is laid out in a filled row and not
             // beside an empty label.
             cell->codeLbl->setText("消费券号：8801 2345 6789");
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->titleLbl);
         }},
        {"address row, address", ReceiverCell::rowHeight, 3,
         [](const std::string& text) {
             auto cell = ReceiverCell::loadFromNib();
             cell->address->setText(text);
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->address);
         }},
        {"title and value row, value", 44, 2,
         [](const std::string& text) {
             auto cell = OrderNormalCell::loadFromNib();
             cell->title->setText("退款说明");
             cell->subTitle->setText(text);
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->subTitle);
         }},
        {"receiver row, address", 70, 2, receiverRow(0)},
        {"receiver row of a lottery goods, address", 94, 2, receiverRow(24)},
        {"goods page status row, message", 55, 2,
         [](const std::string& text) {
             auto cell = CountdownStatusCell::loadFromNib();
             cell->statusLbl->setText(text);
             return std::make_pair<std::shared_ptr<platform::TableViewCell>>(cell, cell->statusLbl);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto [row, label] = c.make(longText());
        // The row takes the host view's width, since the width decides how many lines the text
        // would need.
        row->setFrame({0, 80, host->view()->bounds().width(), c.height});
        host->view()->addSubview(row);
        // Runs the pending layout now; the frames read below would otherwise be those from before
        // the row was added.
        app.window->layoutIfNeeded();
        EXPECT_EQ(label->numberOfLines(), c.lines);
        EXPECT_EQ(label->lineBreakMode(), platform::LineBreakMode::TruncateTail);
        double line = platform::TextMeasurer::current().lineHeight(label->font());
        // With a line height of 20, for example, two lines need a frame of at least 40. A taller
        // frame is accepted.
        EXPECT_GE(label->frame().height(), c.lines * line);
        // The label need not be a direct child of the row, so its bounds are converted to the
        // row's coordinates, where 0 is the top edge and `c.height` the bottom one.
        platform::Rect inRow = label->convertRect_toView(label->bounds(), row.get());
        EXPECT_GE(inRow.y(), 0);
        EXPECT_LE(inRow.maxY(), c.height);
        // Starts as false, so a label without a mark fails the check just as one with a mark of
        // another kind does.
        bool ellipsis = false;
        for (const auto& mark : platform::Inspector::marks())
            if (mark.view == label) ellipsis = mark.kind == platform::Inspector::Mark::Kind::Cut;
        EXPECT_TRUE(ellipsis);
        // Removed so that the next row is laid out and drawn without this one beneath it.
        row->removeFromSuperview();
    }
}

} // namespace
} // namespace veltrox::test
