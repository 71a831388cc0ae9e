// Feeds arbitrary reply bodies to every model builder and every reply reader of the services: any
// bytes the server (or someone on the way) might send must neither crash nor trip a sanitizer.
#include "Model/AppList.h"
#include "Model/ColumnList.h"
#include "Model/Delivery.h"
#include "Model/FavorListInfo.h"
#include "Model/FeedbackInfo.h"
#include "Model/GoodsDetail.h"
#include "Model/GoodsOnSale.h"
#include "Model/InviteCodeInfo.h"
#include "Model/Lottery.h"
#include "Model/LotteryList.h"
#include "Model/LuckDrawResult.h"
#include "Model/ModelFill.h"
#include "Model/MyLuckDraw.h"
#include "Model/OrderDetail.h"
#include "Model/OrderModal.h"
#include "Model/PictureList.h"
#include "Model/Receiver.h"
#include "Model/RefundDetail.h"
#include "Model/ShopPage.h"
#include "Model/SpecialList.h"
#include "Model/Ticket.h"
#include "Model/TitleList.h"
#include "Model/UsageInfoList.h"
#include "Model/UserInfo.h"
#include "Service/AdvertisementService.h"
#include "Service/BPushService.h"
#include "Service/CmsService.h"
#include "Service/EBusinessServer.h"
#include "Service/ReplyCheck.h"
#include "Service/WiFiService.h"

#include "platform/foundation/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>

using nlohmann::json;
using namespace veltrox;

namespace {

template <typename T> void buildAll(const json& value) {
    // As a body, as the dictionary of one model and as the list of a page.
    T model = ModelFill::make<T>(value);
    std::vector<T> list = ModelFill::listOf<T>(value);
    (void)model;
    (void)list;
}

void buildModels(const json& body) {
    buildAll<UsageInfoList>(body);
    ModelFill::make<UsageInfo>(body, &UsageInfo::fillTotals);
    buildAll<AppList>(body);
    buildAll<UserInfo>(body);
    buildAll<ColumnList>(body);
    buildAll<FeedbackInfo>(body);
    buildAll<InviteCodeInfo>(body);
    buildAll<FavorListInfo>(body);
    buildAll<TitleList>(body);
    buildAll<SpecialList>(body);
    buildAll<PictureList>(body);
    buildAll<ShareInfo>(body);
    ModelFill::listOf<NewsInfo>(body, &NewsInfo::fillSearchItem);
    buildAll<LotteryList>(body);
    ModelFill::make<LotteryInfo>(body, &LotteryInfo::fillDetail);
    buildAll<GoodsOnSale>(body);
    buildAll<Lottery>(body);
    buildAll<GoodsDetail>(body);
    buildAll<MyLuckDraw>(body);
    buildAll<LuckDrawResult>(body);
    buildAll<OrderModal>(body);
    buildAll<OrderDetail>(body);
    buildAll<RefundDetail>(body);
    buildAll<Receiver>(body);
    buildAll<Ticket>(body);
    buildAll<Delivery>(body);
}

// The services' own reply readers: rejection texts, adverts, push rows, search and shop answers.
void readReplies(const json& reply) {
    for (bool decrypted : {true, false})
        ReplyCheck::check(reply, decrypted);
    WiFiService::startWiFiError(reply);
    WiFiService::stopWiFiError(reply);
    const json body = ReplyCheck::body(reply);
    for (const json* value : {&reply, &body}) {
        AdvertisementService::launchInfo(*value, 1797238800.0);
        AdvertisementService::advertList(*value);
        BPushService::pushInfos(*value, "100001");
        CmsService::searchList(*value);
        EBusinessServer::goodsDetail(*value, "0");
        ShopPage<GoodsOnSale>::from(*value);
        ShopPage<OrderModal>::from(*value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Read as the reply reader reads a reply: through the depth-limited JSON reader.
    auto parsed = platform::Json::parse(text);
    json value = parsed.ok() ? std::move(parsed).value() : json(text); // the readers also meet plain text
    buildModels(value);
    readReplies(value);
    if (value.is_object())
        for (const auto& [key, member] : value.items())
            buildModels(member);
    return 0;
}
