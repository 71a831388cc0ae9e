// The look of a news row, shared by every screen that lists news items: which cell template an
// item takes, how high each template is, the read colour of titles, the tag and the cut of a long
// text post. Pure functions of the item and the screen width W (points), so the list screens, their
// tests and the benchmarks compute the same heights. The three lists (a news channel, a special
// topic, the search results) differ in a few points, each decided here by `List`; TextPostRow
// fills a text post's cell for any of them.
//
//     auto kind = NewsRow::templateOf(item.newsTemplate);   // "5" -> NewsRow::Template::Cell6, a text post
//     item.cellHeight = NewsRow::height(item, width);
#pragma once

#include "Model/NewsInfo.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <string>

namespace veltrox {

class NewsRow {
public:
    // The six item templates by the cell that draws them (NewsCell1 ... NewsCell6).
    enum class Template { Cell1 = 1, Cell2, Cell3, Cell4, Cell5, Cell6 };
    // The lists that draw news rows: a channel of the news tab, a special topic's page, the search
    // results.
    enum class List { Channel, Topic, Search };

    NewsRow() = delete;

    // Fixed sizes of the row parts every template uses.
    static constexpr double kMargin = 8;
    static constexpr double kTitleHeight = 20;
    static constexpr double kAuthorHeight = 15;
    static constexpr double kTagHeight = 15;
    static constexpr double kTextPostFont = 16;
    static constexpr double kTextPostLineSpacing = 5;
    // A text post longer than this (in UTF-16 units) is cut.
    static constexpr size_t kTextPostLimit = 200;

    // The template of a `newsTemplate` code, by exact text: "1" Cell1, "0" Cell2, "3" Cell3,
    // "2" Cell4, "4" Cell5, "5" Cell6; anything else (the empty text included) Cell2.
    static Template templateOf(const std::string& newsTemplate);
    // "newsCell1" ... "newsCell6".
    static std::string reuseIdentifier(Template kind);

    // The row height of an item drawn in its template at screen width `width`. An advert row
    // (type "9") is width × 106 ÷ 375. A text post measures its content as drawn, that is cut when
    // it is over the limit; its image, when it has one, counts with `imageHeight` (the scaled
    // height it shows at, 0 while unknown).
    static double height(const NewsInfo& item, double width, double imageHeight = 0);
    static double height(Template kind, const NewsInfo& item, double width, double imageHeight = 0);
    // A cheap stand-in for the height of a row not measured yet (no text is laid out).
    static double estimatedHeight(const NewsInfo& item, double width);
    // The height of a text post's row from its measured text height.
    static double textPostHeight(const NewsInfo& item, double textHeight, double imageHeight);
    // The text post's content cut as it will be drawn (the item keeps the cut text) and measured
    // once per width: later calls at the same width read `item.textHeight`.
    static double measureTextPost(NewsInfo& item, double width);
    static double advertHeight(double width) { return width * 106 / 375; }
    // Height of one of the three pictures of Cell3, and of the big picture of Cell4 and Cell5.
    static double tripleImageHeight(double width) { return (width - 29) / 3 * 77 / 115; }
    static double wideImageHeight(Template kind, double width);
    // The measured height of a text post's content in a box of width - 16.
    static double textPostTextHeight(const std::string& content, double width);

    // Cuts a text post's content longer than the limit (never inside a character): a channel and
    // the search results to its first 199 units and "...", a special topic to its first 200 units
    // with no mark. True when it cut; a cut text cut again comes out the same.
    static bool cutTextPost(std::string& content, List list = List::Channel);
    // The height a text post's picture of `size` shows at: scaled to the row's width less the
    // margins; 0 for a picture without width.
    static double pictureHeight(double width, platform::Size size);
    // The width of a text post's tag: 11 points a unit and 4 more; 0 without a label.
    static double tagWidth(const std::string& label);

    // Title colour: RGB(51,51,51) unread; read RGB(128,128,128), except the template "1" title of a
    // special topic, RGB(153,153,153).
    static platform::Color titleColor(bool read, Template kind = Template::Cell2, List list = List::Channel);
    // Tag colour of a non-empty label: red for "专题" and "活动", green for any other.
    static platform::Color tagColor(const std::string& label);
    // Dresses `tag` for `label`: an empty label shows nothing; any other gets its colour as text
    // and border colour, corner radius 3, border width 0.5 and the label as its text.
    static void applyTag(platform::Label& tag, const std::string& label);
};

} // namespace veltrox
