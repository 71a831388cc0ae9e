/*
 * Sends the content requests and turns accepted replies into models. Most requests go through one
 * of two helpers that build the call, attach a handler and send it; the handler unwraps the reply
 * body and fills the answer. The channel news list builds its own call, because it alone here
 * changes the service code, stores its first page and answers from that stored page after a
 * transport failure. Storing and reading back share one key and one reply format, so they have to
 * change together.
 */
#include "Service/CmsService.h"

#include "Common/Util/WiFiUtil.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceParams.h"
#include "Service/StoredReply.h"

namespace veltrox {

namespace {

const ServiceCode kCms = ServiceCalls::code("IFAPP0004");

// Sends `body` and answers the model `T` filled (by `fill`) from the accepted body.
template <typename T>
void sendForModel(std::string tid, nlohmann::json body, Success<T> success, Failure failed,
                  void (T::*fill)(const nlohmann::json&) = &T::fill) {
    // `fill` is a pointer to a member function of T, T::fill unless the caller names another. It
    // lets one model type be filled from differently shaped replies.
    ServiceCall call = ServiceCalls::make(kCms, std::move(tid), std::move(body), std::move(failed));
    call.accepted = [success, fill](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<T>(ReplyCheck::body(reply), fill));
    };
    ServiceRequest::send(std::move(call));
}

// Separate from sendForModel because the answer is put together by CmsService::searchList and not
// by a fill method of the model. Search and hot news both use it and so share one reply shape.
void sendForSearch(std::string tid, nlohmann::json body, Success<SearchListReply> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kCms, std::move(tid), std::move(body), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        callBack(success, CmsService::searchList(ReplyCheck::body(reply)));
    };
    ServiceRequest::send(std::move(call));
}

// "updateNum" and "updateTime" of a live news-list reply: the empty text when missing or null.
std::string updateValue(const nlohmann::json& body, const char* key) {
    std::string value;
    ModelFill::text(body, key, value);
    return value;
}

} // namespace

void CmsService::getTitleList(const nlohmann::json& params, Success<TitleListReply> success, Failure failed) {
    // A copy, so that the "tver" set for this request does not reach the shared constant. It has
    // to be set before ServiceCalls::make takes the code.
    ServiceCode code = kCms;
    code.tver = "v1001";
    // Worked out from the request and captured by both handlers below, so storing and falling back
    // agree on which page this is.
    bool firstPage = ServiceParams::text(params, "start").empty();
    std::string storedKey = titleListKey(ServiceParams::text(params, "id"));
    // `failed` is copied here, not moved, because the transport failure handler below needs it as
    // well.
    ServiceCall call = ServiceCalls::make(code, "IF00041003",
                                          ServiceParams::body(params, {"id", "start", "updateTime"}), failed);
    call.accepted = [success, firstPage, storedKey](const nlohmann::json& reply) {
        nlohmann::json body = ReplyCheck::body(reply);
        TitleListReply answer{ModelFill::make<TitleList>(body), updateValue(body, "updateNum"),
                              updateValue(body, "updateTime")};
        // The whole reply is stored, not just its body, since the fallback below runs
        // ReplyCheck::body on it again. Later pages are not stored; they would replace the first
        // page under the same key.
        if (firstPage) ServiceRequest::storeReply(storedKey, reply);
        callBack(success, answer);
    };
    call.transportFailed = [success, failed, firstPage, storedKey](const platform::Error& error) {
        // A later page has no stored copy, and showing the first page in its place would repeat
        // news the list already holds, so the error goes to the caller.
        if (!firstPage) {
            callBack(failed, error);
            return;
        }
        // The inner lambda borrows `success` by reference, so it has to run before this handler
        // returns. Keeping it for later would need a copy.
        StoredReply::answer(storedKey, error, failed, [&success](const nlohmann::json& stored) {
            // The update values are nullopt here, while a live reply always sets them, if only to
            // the empty text. The caller can thus tell a stored page from a fresh one.
            TitleListReply answer{ModelFill::make<TitleList>(ReplyCheck::body(stored)), std::nullopt,
                                  std::nullopt};
            WiFiUtil::showMessage("获取新闻列表失败!");
            callBack(success, answer);
        });
    };
    ServiceRequest::send(std::move(call));
}

void CmsService::getSpecialTopicList(const nlohmann::json& params, Success<SpecialList> success,
                                     Failure failed) {
    sendForModel<SpecialList>("IF00041001", ServiceParams::body(params, {"id", "start"}), std::move(success),
                              std::move(failed));
}

void CmsService::getPictureList(const nlohmann::json& params, Success<PictureList> success, Failure failed) {
    sendForModel<PictureList>("IF00041002", ServiceParams::body(params, {"id"}), std::move(success),
                              std::move(failed));
}

void CmsService::getShareList(const nlohmann::json& params, Success<ShareInfo> success, Failure failed) {
    sendForModel<ShareInfo>("IF00041004", ServiceParams::body(params, {"id"}), std::move(success),
                            std::move(failed));
}

void CmsService::getPrizeList(const nlohmann::json& params, Success<LotteryList> success, Failure failed) {
    sendForModel<LotteryList>("IF00041005", {{"start", ServiceParams::value(params, "lotteryId")}},
                              std::move(success), std::move(failed));
}

void CmsService::getPrizeInfo(const nlohmann::json& params, Success<LotteryInfo> success, Failure failed) {
    // Built by hand because the request key "id" differs from the parameter "lotteryId";
    // ServiceParams::body sends values under the keys it looks up.
    nlohmann::json body{{"id", ServiceParams::value(params, "lotteryId")},
                        {"type", ServiceParams::value(params, "type")}};
    // The detail reply is read with fillDetail instead of the default LotteryInfo::fill.
    sendForModel<LotteryInfo>("IF00041006", std::move(body), std::move(success), std::move(failed),
                              &LotteryInfo::fillDetail);
}

void CmsService::getSearchList(const nlohmann::json& params, Success<SearchListReply> success,
                               Failure failed) {
    sendForSearch("IF00041007", ServiceParams::body(params, {"key", "start"}), std::move(success),
                  std::move(failed));
}

void CmsService::getHotNewsListSuccess(Success<SearchListReply> success, Failure failed) {
    sendForSearch("IF00041008", nlohmann::json::object(), std::move(success), std::move(failed));
}

void CmsService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
}

std::string CmsService::titleListKey(const std::string& channelId) {
    // Channel "12" gives "getTitleList&12". Changing this format leaves pages already stored under
    // the old keys out of reach.
    return "getTitleList&" + channelId;
}

SearchListReply CmsService::searchList(const nlohmann::json& body) {
    // The two members are read independently: a body without "newsListCount" still gives its news,
    // and a missing member leaves that field at its default.
    SearchListReply answer;
    if (const nlohmann::json* count = ModelFill::member(body, "newsListCount"))
        answer.newsListCount = ModelFill::textOf(*count);
    if (const nlohmann::json* items = ModelFill::member(body, "newsList"))
        answer.newsList = ModelFill::listOf<NewsInfo>(*items, &NewsInfo::fillSearchItem);
    return answer;
}

} // namespace veltrox
