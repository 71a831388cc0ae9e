#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsDetail.h"
#include "Shop/BuyNoticeCell.h"
#include "Shop/CountdownStatusCell.h"
#include "Shop/NoticeHtml.h"
#include "Shop/PriceTypeCell.h"
#include "Shop/ServiceLabelCell.h"
#include "Shop/SpecificationCell.h"

#include "platform/graphics/FixedAdvanceTextMeasurer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <map>

namespace veltrox::test {
namespace {

using nlohmann::json;

GoodsDetail goods(const json& fields) {
    GoodsDetail detail;
    detail.fill(fields);
    return detail;
}

// Text measured without fonts: a CJK character is as wide as the font size, anything else 0.55 of it.
// The test environment puts the default measurer back.
class GoodsRowsTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    GoodsRowsTest() {
        platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedAdvanceTextMeasurer>());
    }

    // `row` on a screen, where the user sees it, in place of the row shown before.
    void show(const std::shared_ptr<platform::TableViewCell>& row, double height) {
        if (!host) {
            host = platform::ViewController::create();
            app.showInTab(host);
        }
        if (shown && shown != row) shown->removeFromSuperview();
        shown = row;
        row->setFrame({0, 80, host->view()->frame().width(), height});
        host->view()->addSubview(row);
        app.window->layoutIfNeeded();
    }
    static bool showsCountdown(const platform::View& row) { return idIn(row, "countdown") != nullptr; }
    // The countdown's boxes as the user reads them, left to right ("01:02:03").
    std::string digits(const platform::View& row) {
        app.window->layoutIfNeeded();
        auto countdown = idIn(row, "countdown");
        if (!countdown) return "(no countdown)";
        std::map<double, std::string> boxes;
        for (const auto& view : platform::Inspector::visibleViews())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(view);
                label && label->isDescendantOfView(countdown.get()))
                boxes[label->convertRect_toView(label->bounds(), &row).origin.x] = label->text();
        std::string text;
        for (const auto& [x, box] : boxes)
            text += (text.empty() ? "" : ":") + box;
        return text;
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<platform::ViewController> host;
    std::shared_ptr<platform::TableViewCell> shown;
};

// Where `view` lies within `row`.
platform::Rect frameIn(const platform::View& row, const platform::View& view) {
    return view.convertRect_toView(view.bounds(), &row);
}

// The texts `row` shows, line by line from the top, each line's texts left to right with a space
// between them.
std::vector<std::string> linesIn(const platform::View& row) {
    std::map<double, std::map<double, std::string>> lines;
    for (const auto& view : platform::Inspector::visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(view);
            label && label->isDescendantOfView(&row) && !label->text().empty()) {
            platform::Rect frame = frameIn(row, *label);
            lines[frame.origin.y][frame.origin.x] = label->text();
        }
    std::vector<std::string> shown;
    for (const auto& [y, texts] : lines) {
        std::string line;
        for (const auto& [x, text] : texts)
            line += (line.empty() ? "" : " ") + text;
        shown.push_back(line);
    }
    return shown;
}

struct Timeouts : CountdownStatusCellDelegate {
    int count = 0;
    void timeout() override { ++count; }
};

TEST_F(GoodsRowsTest, TheCountdownTimesOutOnceBelowOneMillisecond) {
    auto cell = CountdownStatusCell::loadFromNib();
    auto listener = std::make_shared<Timeouts>();
    cell->delegate = listener;
    show(cell, 50);
    cell->updateViewsWithGoodsDetail(goods({{"status", "2"}, {"time", "1500"}, {"promotion_number", "1"}}));
    app.window->layoutIfNeeded();
    EXPECT_TRUE(showsCountdown(*cell));
    EXPECT_EQ(digits(*cell), "00:00:01");
    app.env.advance(1.0);
    EXPECT_EQ(digits(*cell), "00:00:00");
    EXPECT_EQ(listener->count, 0);
    app.env.advance(1.0);
    EXPECT_EQ(listener->count, 1);
    app.env.advance(3.0);
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(digits(*cell), "00:00:00");

    // Hours do not wrap; a second start replaces the first countdown.
    cell->updateViewsWithGoodsDetail(goods({{"status", "2"}, {"time", "363600000"}}));
    cell->updateViewsWithGoodsDetail(goods({{"status", "2"}, {"time", "363600000"}}));
    app.env.advance(2.0);
    EXPECT_EQ(digits(*cell), "100:59:58");

    // A started goods shows no countdown, and the one running stops: it never times out.
    cell->updateViewsWithGoodsDetail(goods({{"status", "2"}, {"time", "1500"}}));
    cell->updateViewsWithGoodsDetail(goods({{"status", "1"}}));
    app.window->layoutIfNeeded();
    EXPECT_FALSE(showsCountdown(*cell));
    app.env.advance(3.0);
    EXPECT_EQ(listener->count, 1);
    EXPECT_FALSE(showsCountdown(*cell));

    // Lottery goods show no status line.
    EXPECT_TRUE(labelIn(*cell, "距离开始还有"));
    cell->updateViewsWithGoodsDetail(goods({{"promotion_number", "3"}}));
    EXPECT_FALSE(labelIn(*cell, "距离开始还有"));
    EXPECT_TRUE(linesIn(*cell).empty());
}

struct Choices : SpecificationCellDelegate {
    std::vector<json> seen;
    void choosedSpecification(const json& choice) override { seen.push_back(choice); }
};

TEST_F(GoodsRowsTest, TheChooserFlowsValuesAndShowsTheirState) {
    auto cell = SpecificationCell::loadFromNib();
    auto listener = std::make_shared<Choices>();
    cell->delegate = listener;
    // "颜色" takes 30 + 20 points; each two-character value 50 points and an 18-point gap: four fit on
    // the first line of a 375-point screen, the fifth starts a line 32 points lower.
    cell->updateViewsWithDict(
        {{"all", {{"颜色", {"银色", "黑色", "红色", "蓝色", "白色"}}, {"尺寸", {"大号"}}}},
         {"def", {{"颜色", "黑色"}}},
         {"showSpecifications", {{"颜色", {"银色", "白色"}}, {"尺寸", json::array()}}}});
    show(cell, 32 * 3 + 15);
    // The names in their order, each on the line its values start.
    auto size = labelIn(*cell, "尺寸："), colour = labelIn(*cell, "颜色：");
    ASSERT_TRUE(size && colour);
    EXPECT_EQ(frameIn(*cell, *size), (platform::Rect{15, 15, 50, 25}));
    EXPECT_EQ(frameIn(*cell, *colour), (platform::Rect{15, 32 + 15, 50, 25}));
    auto white = buttonIn(*cell, "白色");
    ASSERT_TRUE(white);
    EXPECT_EQ(frameIn(*cell, *white), (platform::Rect{68, 32 + 32 + 15, 50, 25}));
    ASSERT_TRUE(buttonIn(*cell, "银色"));
    EXPECT_EQ(frameIn(*cell, *buttonIn(*cell, "银色")).origin.y, 32 + 15);

    auto chosen = buttonIn(*cell, "黑色"); // chosen, but not available with the current choice
    EXPECT_EQ(chosen->backgroundColor(), ScreenKit::pink());
    EXPECT_EQ(chosen->borderWidth(), 0);
    EXPECT_FALSE(chosen->isEnabled());
    EXPECT_EQ(chosen->titleColor(platform::ControlState::Disabled), platform::Color::rgb(208, 208, 208));
    auto plain = buttonIn(*cell, "银色");
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->titleColor(platform::ControlState::Normal), platform::Color::rgb(128, 128, 128));
    EXPECT_EQ(plain->borderColor(), platform::Color::rgb(220, 220, 220));
    EXPECT_FALSE(buttonIn(*cell, "红色")->isEnabled());
    EXPECT_TRUE(buttonIn(*cell, "大号")->isEnabled()); // an empty list limits nothing

    // A tap hands over the whole choice, which the chooser keeps: a second name's value joins it.
    ASSERT_TRUE(platform::Inspector::tap(plain));
    ASSERT_EQ(listener->seen.size(), 1u);
    EXPECT_EQ(listener->seen[0], (json{{"颜色", "银色"}}));
    ASSERT_TRUE(platform::Inspector::tap(buttonIn(*cell, "大号")));
    ASSERT_EQ(listener->seen.size(), 2u);
    EXPECT_EQ(listener->seen[1], (json{{"颜色", "银色"}, {"尺寸", "大号"}}));

    // No specifications at all: nothing is laid out again and the height it reports only grows
    // (the page has no chooser row then).
    cell->updateViewsWithDict({{"all", nullptr}});
    app.window->layoutIfNeeded();
    EXPECT_EQ(cell->usedHeight, 32 * 3 + 15 + 15);
    ASSERT_TRUE(buttonIn(*cell, "白色"));
    EXPECT_EQ(frameIn(*cell, *buttonIn(*cell, "白色")), (platform::Rect{68, 32 + 32 + 15, 50, 25}));
    EXPECT_TRUE(labelIn(*cell, "颜色："));
}

// The icon shown just before the caption `text` on its line (19 points to its left); nullptr when
// no caption shows it.
std::shared_ptr<platform::ImageView> iconBefore(const platform::View& row, const std::string& text) {
    auto caption = labelIn(row, text);
    if (!caption) return nullptr;
    platform::Rect at = frameIn(row, *caption);
    for (const auto& image : platform::Inspector::findAll<platform::ImageView>())
        if (image->isDescendantOfView(&row) &&
            frameIn(row, *image).origin == platform::Point{at.origin.x - 19, at.origin.y})
            return image;
    return nullptr;
}

TEST_F(GoodsRowsTest, ServiceLabelsTakeTheirLookFromTheKeyAndTheirWidthFromTheCaption) {
    auto cell = ServiceLabelCell::loadWithGoodsDetail(
        goods({{"service_label_list", {{"2", "包邮到家"}, {"免预约", "免预约"}}},
               {"count", "12"},
               {"promotion_number", "2"}}));
    show(cell, 66);
    auto freeDelivery = iconBefore(*cell, "免运费");
    ASSERT_TRUE(freeDelivery);
    EXPECT_EQ(freeDelivery->image(), platform::Image::named("mian"));
    EXPECT_TRUE(iconBefore(*cell, "免预约"));
    auto joined = iconBefore(*cell, "已有12人购买");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->image(), platform::Image::named("join_count"));

    const std::pair<json, const char*> counts[] = {
        {{{"count", "12"}, {"promotion_number", "1"}}, "已有12人参与"},
        {{{"count", nullptr}, {"promotion_number", "3"}}, "已有0人参与"},
        {{{"count", "12"}, {"promotion_number", "2"}}, "已有12人购买"}};
    for (const auto& [fields, text] : counts)
        EXPECT_EQ(ServiceLabelCell::joinCountText(goods(fields)), text);
    // A goods that has not started shows no join count; many promises wrap onto more lines.
    json many = json::object();
    for (int i = 1; i <= 4; ++i)
        many[std::to_string(i)] = "很长很长的服务承诺说明文字";
    auto notStarted =
        ServiceLabelCell::loadWithGoodsDetail(goods({{"service_label_list", many}, {"status", "2"}}));
    show(notStarted, 66 + 3 * 28);
    EXPECT_FALSE(labelIn(*notStarted, "已有0人参与"));
    EXPECT_EQ(linesIn(*notStarted),
              (std::vector<std::string>{"7天无理由退货", "免运费", "随时退", "免预约"}));
}

TEST_F(GoodsRowsTest, TheNoticeFollowsTheKindAndShowsItsRules) {
    auto flash = BuyNoticeCell::loadWithGoodsDetail(goods({{"promotion_number", "1"},
                                                           {"start_time", "1797213600000"},
                                                           {"store", "200"},
                                                           {"unit", "件"},
                                                           {"meta_description", ""}}));
    show(flash, 162);
    EXPECT_EQ(linesIn(*flash),
              (std::vector<std::string>{"秒杀须知", "秒杀时间 2026-12-14", "数量 200 件", "秒杀规则"}));

    auto lottery = BuyNoticeCell::loadWithGoodsDetail(
        goods({{"promotion_number", "3"},
               {"start_time", "1797213600000"},
               {"end_time", "1797298200000"},
               {"open_luck_time", "12月20日 20:00"},
               {"meta_description", "<p>一人一次</p><p>中奖后三日内领取</p>"}}));
    show(lottery, 162 + 2 * 15 * 1.2);
    EXPECT_EQ(linesIn(*lottery), (std::vector<std::string>{"抽奖须知", "抽奖时间 2026-12-14 至 2026-12-15",
                                                           "开奖时间 12月20日 20:00", "抽奖规则",
                                                           "一人一次\n中奖后三日内领取"}));
    // The rules in their grey, over the whole row below the headings.
    auto rules = labelIn(*lottery, "一人一次\n中奖后三日内领取");
    ASSERT_TRUE(rules && rules->attributedText());
    EXPECT_EQ(frameIn(*lottery, *rules), (platform::Rect{14, 142, 375 - 28, 2 * 15 * 1.2}));
}

TEST(NoticeHtmlTest, KeepsTextAndParagraphsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>每人限购2件</p><p>售完即止</p>", "每人限购2件\n售完即止"},
        {"第一行<br>第二行", "第一行\n第二行"},
        {"<div>  多个   空格 </div>", "多个 空格"},
        {"<script>alert('x')</script><style>p{}</style><p>规则<img src='http://x/y.png'></p>", "规则"},
        {"", ""},
        {"<p><b>加粗</b>与<a href='http://x'>链接</a></p>", "加粗与链接"},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(NoticeHtml::plainText(html), text) << html;
}

TEST_F(GoodsRowsTest, ThePriceRowShowsTheIntervalPriceAndReportsTaps) {
    struct Buyer : PriceTypeCellDelegate {
        int taps = 0;
        void doBuy() override { ++taps; }
    };
    auto cell = PriceTypeCell::loadWithGoodsDetail(nullptr);
    auto buyer = std::make_shared<Buyer>();
    show(cell, 60);
    cell->updateViewsWithGoodsDetail(nullptr);
    EXPECT_EQ(textsIn(*cell), std::set<std::string>{});
    GoodsDetail detail = goods({{"intervalPrice", "39.9元起"}, {"price", "99"}, {"market_price", "abc"}});
    cell->updateViewsWithGoodsDetail(&detail);
    // The sale price above the list price.
    EXPECT_EQ(linesIn(*cell), (std::vector<std::string>{"39.90", "0.00元"}));
    ASSERT_TRUE(platform::Inspector::tap(idIn(*cell, "buyBtn")));
    cell->delegate = buyer;
    ASSERT_TRUE(platform::Inspector::tap(idIn(*cell, "buyBtn")));
    EXPECT_EQ(buyer->taps, 1);
}

} // namespace
} // namespace veltrox::test
