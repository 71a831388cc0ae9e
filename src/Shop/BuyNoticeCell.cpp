/*
 * Builds a table row that already carries its text and its height, from one goods record. The
 * factory first creates the labels with neutral titles and then overwrites them for a recognised
 * promotion. It measures the rules text at the screen's width to fix the row height, and
 * layoutSubviews places the labels by hand, giving the rules whatever the fixed parts leave.
 * Measuring and layout therefore share the same font, side insets and fixed height, and a change
 * to one must be made in the other.
 */
#include "Shop/BuyNoticeCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/GoodsDetail.h"
#include "Model/ModelFill.h"
#include "Shop/NoticeHtml.h"
#include "Shop/ShopText.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <initializer_list>

namespace veltrox {

namespace {

// Everything in the row but the rules text: the 142 points above it and 20 below. Rules 54 points
// high give a row of 216, with the text from 142 to 196.
constexpr double kFixedHeight = 162;
constexpr double kNoticeTop = 142;

struct Kind {
    const char* mainTitle;
    const char* timeTitle;
    const char* countTitle;
    const char* rulesTitle;
};

// Finds the titles by the numeric value of the promotion kind less one, so the rows must stay in
// the enum's order, starting from value 1. A kind of Other yields null and never indexes the
// table. The table is static, so the returned pointer stays valid after the call.
const Kind* kindOf(const GoodsDetail& goods) {
    static const Kind kinds[] = {{"秒杀须知", "秒杀时间", "数量", "秒杀规则"},
                                 {"抢购须知", "抢购时间", "数量", "抢购规则"},
                                 {"抽奖须知", "抽奖时间", "开奖时间", "抽奖规则"}};
    PromotionKind kind = promotionKind(goods.promotion_number.value());
    return kind != PromotionKind::Other ? &kinds[static_cast<int>(kind) - 1] : nullptr;
}

platform::Font noticeFont() {
    return platform::Font::systemFont(15);
}

} // namespace

std::shared_ptr<BuyNoticeCell> BuyNoticeCell::loadWithGoodsDetail(const GoodsDetail& goods) {
    auto cell = std::shared_ptr<BuyNoticeCell>(new BuyNoticeCell());
    cell->build();
    // Without a recognised kind the titles from build stay, and the date and count lines remain
    // empty.
    if (const Kind* kind = kindOf(goods)) {
        cell->mainTitle->setText(kind->mainTitle);
        cell->title01->setText(kind->timeTitle);
        cell->title02->setText(kind->countTitle);
        cell->title03->setText(kind->rulesTitle);
        std::string start = getDateWithStartTime(ModelFill::integerOf(goods.start_time.value()));
        if (promotionKind(goods.promotion_number.value()) == PromotionKind::Lottery) {
            cell->dateLbl->setText(start + " 至 " +
                                   getDateWithStartTime(ModelFill::integerOf(goods.end_time.value())));
            // A lottery puts the draw time on the line that otherwise shows stock and unit, in the
            // record's own wording.
            cell->countLbl->setText(goods.open_luck_time.value());
        } else {
            cell->dateLbl->setText(start);
            cell->countLbl->setText(goods.store.value() + " " + goods.unit.value());
        }
    }
    std::string rules = NoticeHtml::plainText(goods.meta_description.value());
    platform::AttributedString notice(rules);
    // The range counts UTF-16 units, not the bytes of the std::string: "规则" is 2 units but 6 bytes
    // in UTF-8.
    platform::TextRange all{0, platform::utf16Length(rules)};
    notice.addColor(all, platform::Color::rgb(147, 147, 147)).addFont(all, noticeFont());
    cell->noticeLbl->setAttributedText(notice);
    double width = platform::Screen::main().bounds().width();
    // The width less 28 matches noticeLbl's frame in layoutSubviews; another width would wrap the
    // text differently and cut it off or leave a gap.
    double textHeight =
        platform::TextMeasurer::current().measure(rules, noticeFont(), width - 28, 0, 0).height;
    cell->cellHeight = textHeight + kFixedHeight;
    cell->setFrame({0, 0, width, cell->cellHeight});
    return cell;
}

BuyNoticeCell::BuyNoticeCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void BuyNoticeCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto label = [&](std::shared_ptr<platform::Label>& made, double size, platform::Color color,
                     std::string text) {
        made = platform::Label::create({}, std::move(text));
        made->setFont(platform::Font::systemFont(size));
        made->setTextColor(color);
        contentView()->addSubview(made);
    };
    platform::Color dark = platform::Color::rgb(51, 51, 51), grey = platform::Color::rgb(128, 128, 128);
    label(mainTitle, 16, dark, "购买须知");
    label(title01, 14, grey, "活动时间");
    label(dateLbl, 14, dark, "");
    label(title02, 14, grey, "数量");
    label(countLbl, 14, dark, "");
    label(title03, 14, grey, "活动规则");
    label(noticeLbl, 15, platform::Color::rgb(147, 147, 147), "");
    noticeLbl->setNumberOfLines(0);
    m_spLine = platform::View::create();
    m_spLine->setBackgroundColor(ScreenKit::lineGrey());
    contentView()->addSubview(m_spLine);
    spLineH = platform::LayoutConstraint::create("spLineH", ScreenKit::hairline());
    BottomLineHeight = platform::LayoutConstraint::create("BottomLineHeight", ScreenKit::hairline());
    addConstraint(spLineH);
    addConstraint(BottomLineHeight);
}

std::string BuyNoticeCell::getDateWithStartTime(int64_t milliseconds) {
    return ShopText::day(milliseconds);
}

void BuyNoticeCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    mainTitle->setFrame({15, 12, width - 30, 22});
    m_spLine->setFrame({15, 45, width - 30, spLineH->constant()});
    title01->setFrame({15, 56, 70, 20});
    dateLbl->setFrame({90, 56, width - 105, 20});
    title02->setFrame({15, 84, 70, 20});
    countLbl->setFrame({90, 84, width - 105, 20});
    title03->setFrame({15, 112, width - 30, 20});
    noticeLbl->setFrame({14, kNoticeTop, width - 28, bounds().size.height - kFixedHeight});
}

} // namespace veltrox
