/*
 * Builds scripted shop replies for the tests. goodsRow makes one goods row as JSON, and
 * scriptGoodsPage wraps rows in a reply body and queues it at the fake peer under IF00171001, so a
 * test scripts the page before the screen asks for it.
 */
#include "tests/app/Shop/ShopFixture.h"

namespace veltrox::test {

nlohmann::json ShopTest::goodsRow(const std::string& ptId, const std::string& goodsId,
                                  const std::string& time, const std::string& status,
                                  const std::string& kind) {
    nlohmann::json row = {{"goods_id", goodsId},
                          {"goods_name", "商品" + goodsId},
                          {"goods_img_url", ""},
                          {"start_time", "1797213600000"},
                          {"end_time", "1797271200000"},
                          {"status", status},
                          {"time", time},
                          {"price", "39.9"},
                          {"market_price", "89"},
                          {"store", "200"},
                          {"unit", "件"},
                          {"promotion_number", kind},
                          {"is_purchase", "0"},
                          {"end_description", "距结束还有很久"}};
    // An empty period leaves the row without the key, which differs from sending "ptId" as an
    // empty string.
    if (!ptId.empty()) row["ptId"] = ptId;
    return row;
}

void ShopTest::scriptGoodsPage(const nlohmann::json& rows, const std::string& haveNext) {
    // The rows go in as given: a single goodsRow is not wrapped in an array here.
    peer.script("IF00171001", peer::Script::body({{"haveNext", haveNext}, {"list", rows}}));
}

} // namespace veltrox::test
