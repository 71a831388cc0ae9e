// What the goods page shows for a goods, without a screen: its sections and rows and the heights
// of the rows that do not measure their cell, the bar's title, the line under the countdown row,
// the buy button and status line for the goods' kind, status and the server's message, and what
// the reply to a choice of variant changes.
//
//     GoodsDetailLayout::rows(&goods, 0);                      // pictures ... countdown, chooser
//     auto look = GoodsDetailLayout::buyLook(goods, message);  // enabled, titles, status line
#pragma once

#include "Model/GoodsDetail.h"
#include "Model/ShopField.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class GoodsDetailLayout {
public:
    GoodsDetailLayout() = delete;

    static constexpr double kPriceRow = 60;
    static constexpr double kCountdownRow = 55;

    static bool isLottery(const GoodsDetail* goods);
    // Whether the variant chooser has a row: the goods' "allSpecificationMap" is a non-empty object.
    static bool hasSpecificationRow(const GoodsDetail* goods);
    // The goods' name with the prefix of its kind ("【秒杀】保温杯"); empty without goods.
    static std::string goodsTitle(const GoodsDetail* goods);
    // The bar's title: a lottery goods' title (its page has no title row), else "商品详情".
    static std::string barTitle(const GoodsDetail* goods);

    // Sections: the goods (pictures, title, price, countdown, chooser), the service promises, the
    // purchase notice and the tip row. None before the goods have loaded.
    enum class Row { Pictures, Title, Price, Countdown, Specification, Services, Notice, MoreTips };
    static int sectionCount(const GoodsDetail* goods);
    // The rows of `section` in order: the one list the count, the cells and the heights read. None
    // before the goods have loaded or past the last section; the chooser only when it has a row.
    static std::vector<Row> rows(const GoodsDetail* goods, int section);
    static int rowCount(const GoodsDetail* goods, int section) {
        return static_cast<int>(rows(goods, section).size());
    }
    // The row at `path`; none past the end of its section.
    static std::optional<Row> row(const GoodsDetail* goods, platform::IndexPath path);
    // The height of a row on a screen `width` wide, or none for the rows whose cells measure
    // themselves (the chooser, the services and the notice). A lottery goods' title and countdown
    // rows are 0 high.
    static std::optional<double> fixedRowHeight(const GoodsDetail* goods, Row row, double width);
    static double headerHeight(int section) { return section == 0 ? 0 : 16; }
    // Where the countdown row's bottom line starts: indented above the chooser, from the edge without.
    static double countdownLineLeading(const GoodsDetail* goods) {
        return hasSpecificationRow(goods) ? 15 : 0;
    }

    // The buy button and the countdown row's status line for the goods and the server's message.
    // Fields left empty leave what the page shows as it is.
    struct BuyLook {
        enum class Tone { AsItWas, Hot, Muted };  // the status line shown in orange, or in grey
        std::optional<std::string> title;         // the kind's title ("秒杀", "抢购", "抽奖")
        std::optional<bool> enabled;              // pink when enabled, grey when not
        std::optional<std::string> disabledTitle; // "已参与", "已结束", "已下架"
        Tone tone = Tone::AsItWas;                // any tone shows the line
        std::optional<std::string> statusText;
        bool hideStatus = false; // a lottery goods' line never shows: its row is 0 high
    };
    static BuyLook buyLook(const GoodsDetail& goods, const std::string& message);

    // What the reply to a choice of variant changes: the variants that can be chosen with it (unset
    // when the reply has none, null when it says null) and, when it names one, the goods' price.
    static void applyChoiceReply(const nlohmann::json& body, ShopField<nlohmann::json>& showSpecifications,
                                 GoodsDetail* goods);
};

} // namespace veltrox
