/*
 * Builds the service row once, top to bottom, with `usedWidth` and `usedHeight` as a cursor that
 * `place` moves along. loadWithGoodsDetail starts the cursor at (25, 25), places one pair for each
 * service label, then the join count, and lastly turns the cursor's height into the row height.
 * The order matters, since every pair starts where the one before it ended. The grey line at the
 * bottom is apart from this flow: layoutSubviews sets its frame from constants kept in
 * constraints.
 */
#include "Shop/ServiceLabelCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/GoodsDetail.h"
#include "Model/ModelFill.h"
#include "Shop/ShopChrome.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace veltrox {

namespace {

struct Service {
    int64_t code;
    const char* caption;
    const char* icon;
};

// `code` is matched against the leading integer of a label's key, and `caption` is both the text
// shown and the second way to match.
constexpr Service kServices[] = {
    {1, "7天无理由退货", "tui"},
    {2, "免运费", "mian"},
    {3, "随时退", "tui"},
    {4, "免预约", "yu"},
};

// The service a key names: by its leading integer, else by its text equal to a caption.
const Service* serviceFor(const std::string& key) {
    // The code is tried first. A key such as "7天无理由退货" gives 7, which is no code in the table, so
    // the second loop finds it by its caption.
    int64_t code = ModelFill::integerOf(key);
    for (const Service& service : kServices)
        if (service.code == code) return &service;
    for (const Service& service : kServices)
        if (key == service.caption) return &service;
    return nullptr;
}

double screenWidth() {
    return platform::Screen::main().bounds().width();
}

} // namespace

std::shared_ptr<ServiceLabelCell> ServiceLabelCell::loadWithGoodsDetail(const GoodsDetail& goods) {
    // The constructor is private, so std::make_shared could not reach it.
    auto cell = std::shared_ptr<ServiceLabelCell>(new ServiceLabelCell());
    cell->build();
    cell->usedHeight = 25;
    cell->usedWidth = 25;
    const nlohmann::json& labels = goods.service_label_list.value();
    if (labels.is_object()) {
        // A JSON object is walked in the order of its sorted keys, so the keys decide the order of
        // the pairs on screen.
        for (const auto& [key, caption] : labels.items()) {
            const Service* service = serviceFor(key);
            // As wide as the server's caption, and never narrower than the text it shows.
            double width = getWidthWithString(ModelFill::textOf(caption));
            if (service) width = std::max(width, getWidthWithString(service->caption));
            // A key that names no service still goes through `place`, with no picture and no text,
            // and takes the width of the server's caption.
            cell->place(service ? service->icon : "", service ? service->caption : "", width);
        }
    }
    // Sets the join count 25 further apart from the services than they are from each other. It
    // comes before `place`, so the wider gap counts when `place` decides whether to wrap.
    cell->usedWidth += 25;
    if (goodsStatus(goods.status.value()) != GoodsStatus::NotStarted) {
        std::string text = joinCountText(goods);
        cell->place("join_count", text, getWidthWithString(text));
    }
    // Until here `usedHeight` is the top of the last line. The 41 are the 16 of its icon and a
    // margin of 25 below, so one line gives 25 + 41 = 66 and two give 53 + 41 = 94.
    cell->usedHeight += 41;
    cell->setFrame({0, 0, screenWidth(), cell->usedHeight});
    return cell;
}

ServiceLabelCell::ServiceLabelCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void ServiceLabelCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    addSubview(m_bottomLine);
    bottomLineH = platform::LayoutConstraint::create("bottomLineH", ScreenKit::hairline());
    bottomLineLeading = platform::LayoutConstraint::create("bottomLineLeading", 0);
    // Public, unlike the leading constraint, so the owner of the cell can change the line's
    // thickness; layoutSubviews reads the constant again at each layout.
    BottomLineHeight = platform::LayoutConstraint::create("BottomLineHeight", ScreenKit::hairline());
    addConstraint(bottomLineH);
    addConstraint(bottomLineLeading);
    addConstraint(BottomLineHeight);
}

double ServiceLabelCell::getWidthWithString(const std::string& text) {
    // The 14 must stay equal to the label font size in `place`, or the texts would be cut off or
    // spaced too widely.
    return ShopChrome::textWidth(text, 14);
}

std::string ServiceLabelCell::joinCountText(const GoodsDetail& goods) {
    std::string count =
        goods.count.isNull() ? "0" : std::to_string(ModelFill::integerOf(goods.count.value()));
    bool rushBuy = promotionKind(goods.promotion_number.value()) == PromotionKind::RushBuy;
    return "已有" + count + (rushBuy ? "人购买" : "人参与");
}

void ServiceLabelCell::place(const std::string& icon, const std::string& text, double width) {
    // The test keeps 25 free at the right edge and counts the gap of 10 after the label. On a
    // screen 320 wide with captions 70 wide, the cursor goes 25, 124, 223; the third pair has 320
    // - 223 - 25 = 72 left, less than 80, and so starts at x 25, 28 lower.
    if (screenWidth() - usedWidth - 25 < width + 10) {
        usedWidth = 25;
        usedHeight += 28;
    }
    auto image = platform::ImageView::create({usedWidth, usedHeight, 16, 16});
    if (!icon.empty()) image->setImageNamed(icon);
    contentView()->addSubview(image);
    // The icon's 16 and a gap of 3 before the label.
    usedWidth += 19;
    auto label = platform::Label::create({usedWidth, usedHeight, width, 16}, text);
    label->setFont(platform::Font::systemFont(14));
    label->setTextColor(platform::Color::rgb(128, 128, 128));
    contentView()->addSubview(label);
    usedWidth += width + 10;
}

void ServiceLabelCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double leading = bottomLineLeading->constant();
    double line = BottomLineHeight->constant();
    // The line lies inside the cell's bottom edge: with a height of 66 and a thickness of 0.5 it
    // starts at 65.5.
    m_bottomLine->setFrame({leading, bounds().size.height - line, bounds().size.width - leading, line});
}

} // namespace veltrox
