// One item of a news list (channel list, special topic, search result, hot news): an article, a
// special topic, a picture gallery or an advert row. The service copies every value unchanged; the
// news screens interpret "type", "template" and "plan".
#pragma once

#include "Model/ShareInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

struct NewsInfo {
    std::string newsId;       // reply key "id"
    std::string type;         // "1" topic, "2" gallery, "9" advert row, else an article
    std::string newsTemplate; // reply key "template": the row layout code
    std::string title;
    std::string content;              // the summary
    std::string author;               // the source line
    std::vector<std::string> urlList; // reply key "url"; a null element gives the empty text
    std::vector<std::string> imgList; // reply key "img"; a null element gives the empty text
    std::string plan;                 // advert rotation plan: comma-separated creative positions
    std::vector<ShareInfo> shareList; // reply key "shareInfo"
    std::string label;                // the tag shown in the row
    std::vector<std::string> advId;   // one advert id per creative
    double cellHeight = 0;            // set by the row code, never from a reply
    // A text post's content as measured by the row code: its height in a row `textWidth` wide
    // (0 until measured). Never from a reply.
    double textHeight = 0;
    double textWidth = 0;

    // Fills from an item of a channel list or special topic.
    void fill(const nlohmann::json& dict);
    // Fills from an item of a search result or of hot news: "shareInfo" is not read.
    void fillSearchItem(const nlohmann::json& dict);
    bool operator==(const NewsInfo&) const = default;
};

} // namespace veltrox
