// The content server: a channel's news list with its carousel, special topics, picture galleries,
// the share data of a page, the prize lottery, news search and hot news. "rid" "IFAPP0004", the
// session key; the news list sends "tver" "v1001".
//
// The first page of each channel (an empty "start") is kept under the user default
// "getTitleList&<channel id>"; when that page cannot be fetched the channel is shown from it, with
// the toast "获取新闻列表失败!".
#pragma once

#include "Model/LotteryInfo.h"
#include "Model/LotteryList.h"
#include "Model/PictureList.h"
#include "Model/SearchListReply.h"
#include "Model/ShareInfo.h"
#include "Model/SpecialList.h"
#include "Model/TitleListReply.h"
#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox {

class CmsService {
public:
    CmsService() = delete;

    // "IF00041003" {"id", "start", "updateTime"}.
    static void getTitleList(const nlohmann::json& params, Success<TitleListReply> success, Failure failed);
    // "IF00041001" {"id", "start"}.
    static void getSpecialTopicList(const nlohmann::json& params, Success<SpecialList> success,
                                    Failure failed);
    // "IF00041002" {"id"}.
    static void getPictureList(const nlohmann::json& params, Success<PictureList> success, Failure failed);
    // "IF00041004" {"id"}: the content id a page declares.
    static void getShareList(const nlohmann::json& params, Success<ShareInfo> success, Failure failed);
    // "IF00041005" {"start": parameter "lotteryId"}.
    static void getPrizeList(const nlohmann::json& params, Success<LotteryList> success, Failure failed);
    // "IF00041006" {"id": parameter "lotteryId", "type"}.
    static void getPrizeInfo(const nlohmann::json& params, Success<LotteryInfo> success, Failure failed);
    // "IF00041007" {"key", "start"}.
    static void getSearchList(const nlohmann::json& params, Success<SearchListReply> success, Failure failed);
    // "IF00041008" {}.
    static void getHotNewsListSuccess(Success<SearchListReply> success, Failure failed);
    static void cancelRequst();

    // The user default that keeps a channel's first page.
    static std::string titleListKey(const std::string& channelId);
    // The search (and hot news) answer of a reply body.
    static SearchListReply searchList(const nlohmann::json& body);
};

} // namespace veltrox
