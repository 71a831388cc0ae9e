/*
 * Works out what the page should show from the arguments alone, keeping no state between calls. A
 * section's rows are chosen in one list, a path is looked up in that list, and the row found
 * decides the height. Button and status come back as a set of changes for the caller to apply,
 * whereas the reply to a choice is written straight into the caller's field and goods. Wherever
 * goods come as a pointer, null is accepted and stands for goods not yet loaded.
 */
#include "Shop/GoodsDetailLayout.h"

#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Shop/GoodsDetailMoreTips.h"
#include "Shop/GoodsTitleCell.h"
#include "Shop/ShopText.h"

namespace veltrox {

bool GoodsDetailLayout::isLottery(const GoodsDetail* goods) {
    return goods && promotionKind(goods->promotion_number.value()) == PromotionKind::Lottery;
}

bool GoodsDetailLayout::hasSpecificationRow(const GoodsDetail* goods) {
    if (!goods) return false;
    // The object check matters because empty() is false for a JSON string or number, which would
    // otherwise earn a chooser row.
    const auto& all = goods->allSpecificationMap;
    return all.hasValue() && all.value().is_object() && !all.value().empty();
}

std::string GoodsDetailLayout::goodsTitle(const GoodsDetail* goods) {
    if (!goods) return {};
    return ShopText::goodsTitle(goods->promotion_number.value(), goods->goods_name.value());
}

std::string GoodsDetailLayout::barTitle(const GoodsDetail* goods) {
    return isLottery(goods) ? goodsTitle(goods) : "商品详情";
}

int GoodsDetailLayout::sectionCount(const GoodsDetail* goods) {
    return goods ? 3 : 0;
}

std::vector<GoodsDetailLayout::Row> GoodsDetailLayout::rows(const GoodsDetail* goods, int section) {
    if (!goods) return {};
    switch (section) {
    case 0: {
        std::vector<Row> goodsRows = {Row::Pictures, Row::Title, Row::Price, Row::Countdown};
        if (hasSpecificationRow(goods)) goodsRows.push_back(Row::Specification);
        return goodsRows;
    }
    case 1:
        return {Row::Services};
    case 2:
        return {Row::Notice, Row::MoreTips};
    default:
        return {};
    }
}

std::optional<GoodsDetailLayout::Row> GoodsDetailLayout::row(const GoodsDetail* goods,
                                                             platform::IndexPath path) {
    auto list = rows(goods, path.section);
    // With a chooser, section 0 has five rows: row 4 is found, row 5 gives none. Without goods the
    // list is empty, so no path matches.
    if (path.row < 0 || static_cast<size_t>(path.row) >= list.size()) return std::nullopt;
    return list[static_cast<size_t>(path.row)];
}

std::optional<double> GoodsDetailLayout::fixedRowHeight(const GoodsDetail* goods, Row row, double width) {
    switch (row) {
    case Row::Pictures:
        // Pictures keep a 3:2 shape: a width of 375 gives a height of 250.
        return width * 2 / 3;
    case Row::Title:
        return isLottery(goods) ? 0 : GoodsTitleCell::heightForTitle(goodsTitle(goods), width);
    case Row::Price:
        return kPriceRow;
    case Row::Countdown:
        return isLottery(goods) ? 0 : kCountdownRow;
    case Row::MoreTips:
        return GoodsDetailMoreTips::rowHeight;
    case Row::Specification:
    case Row::Services:
    case Row::Notice:
        break;
    }
    return std::nullopt;
}

GoodsDetailLayout::BuyLook GoodsDetailLayout::buyLook(const GoodsDetail& goods, const std::string& message) {
    BuyLook look;
    PromotionKind kind = promotionKind(goods.promotion_number.value());
    const char* titles[] = {"秒杀", "抢购", "抽奖"};
    // The kind's number less one is the index, so the kinds other than Other must stay numbered 1
    // to 3 in the order of these titles.
    if (kind != PromotionKind::Other) look.title = titles[static_cast<int>(kind) - 1];
    auto showMessage = [&] {
        look.tone = BuyLook::Tone::Muted;
        look.statusText = message;
    };
    switch (goodsStatus(goods.status.value())) {
    case GoodsStatus::OnSale:
        // While on sale, a message from the server blocks buying and takes the place of the
        // promotional line.
        if (!message.empty()) {
            look.enabled = false;
            showMessage();
        } else {
            look.enabled = true;
            look.tone = BuyLook::Tone::Hot;
            if (kind == PromotionKind::FlashSale) look.statusText = "秒杀正在火热进行中";
            if (kind == PromotionKind::RushBuy) look.statusText = "抢购正在火热进行中";
        }
        // Runs after the message check so that it can override an enabled button: someone already
        // entered in the lottery cannot enter again.
        if (kind == PromotionKind::Lottery && ModelFill::integerOf(goods.luck_draw_state.value()) == 1) {
            look.enabled = false;
            look.disabledTitle = "已参与";
        }
        break;
    case GoodsStatus::NotStarted:
        look.enabled = false;
        break;
    case GoodsStatus::Ended:
        look.enabled = false;
        look.disabledTitle = "已结束";
        // Sets the text even when the message is empty, which replaces an earlier line instead of
        // leaving it.
        showMessage();
        break;
    case GoodsStatus::OffShelf:
        look.enabled = false;
        look.disabledTitle = "已下架";
        showMessage();
        break;
    // An unknown status leaves the button's enabled state unset, so the page keeps the one it has.
    case GoodsStatus::Other:
        break;
    }
    look.hideStatus = kind == PromotionKind::Lottery;
    return look;
}

void GoodsDetailLayout::applyChoiceReply(const nlohmann::json& body,
                                         ShopField<nlohmann::json>& showSpecifications, GoodsDetail* goods) {
    // Cleared first, so a reply without the key cannot leave the variants of the previous choice
    // behind.
    showSpecifications.reset();
    if (const nlohmann::json* available = ModelFill::member(body, "showSpecifications")) {
        if (available->is_null())
            showSpecifications.setNull();
        else
            showSpecifications.set(*available);
    }
    if (!goods) return;
    // A missing or null price keeps the current one.
    if (const nlohmann::json* price = ModelFill::member(body, "goods_price"); price && !price->is_null())
        goods->price.set(ModelFill::textOf(*price));
}

} // namespace veltrox
