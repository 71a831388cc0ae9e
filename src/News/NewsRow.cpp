/*
 * Computes the look of a news row from the item and the width alone, without keeping state.
 * height() sends adverts to a fixed ratio and other items through templateOf() to their template's
 * formula; a text post has its content cut first and then measured. estimatedHeight() takes the
 * same way but replaces the text measuring by arithmetic. measureTextPost() is the one that writes
 * to the item.
 */
#include "News/NewsRow.h"

#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veltrox {

NewsRow::Template NewsRow::templateOf(const std::string& code) {
    if (code == "1") return Template::Cell1;
    if (code == "0") return Template::Cell2;
    if (code == "3") return Template::Cell3;
    if (code == "2") return Template::Cell4;
    if (code == "4") return Template::Cell5;
    if (code == "5") return Template::Cell6;
    return Template::Cell2;
}

std::string NewsRow::reuseIdentifier(Template kind) {
    // The number is the enumerator's value, which starts at 1, so reordering Template changes the
    // identifiers.
    return "newsCell" + std::to_string(static_cast<int>(kind));
}

double NewsRow::wideImageHeight(Template kind, double width) {
    // At width 375 the picture is 359 wide: 240 high in Cell5, 89.75 in Cell4.
    return kind == Template::Cell5 ? (width - 16) * 240 / 359 : (width - 16) * 9 / 36;
}

double NewsRow::textPostTextHeight(const std::string& content, double width) {
    if (content.empty()) return 0;
    return platform::TextMeasurer::current()
        .measure(content, platform::Font::systemFont(kTextPostFont), width - 2 * kMargin, 0,
                 kTextPostLineSpacing)
        .height;
}

double NewsRow::height(const NewsInfo& item, double width, double imageHeight) {
    // Comes before the template is looked at, so an advert's newsTemplate code has no effect on
    // its height.
    if (newsKindOf(item.type) == NewsKind::Advert) return advertHeight(width);
    return height(templateOf(item.newsTemplate), item, width, imageHeight);
}

double NewsRow::height(Template kind, const NewsInfo& item, double width, double imageHeight) {
    // Counts for Cell4 and Cell5 only: a Cell5 row with content at width 375 is 240 + 63 + 30 =
    // 333 high.
    double withContent = item.content.empty() ? 0 : 30;
    switch (kind) {
    case Template::Cell1:
        return 79;
    case Template::Cell2:
        return 93;
    case Template::Cell3:
        return tripleImageHeight(width) + 63;
    case Template::Cell4:
    case Template::Cell5:
        return wideImageHeight(kind, width) + 63 + withContent;
    case Template::Cell6: {
        // The item is const here, so a copy is cut and measured.
        std::string drawn = item.content;
        cutTextPost(drawn);
        return textPostHeight(item, textPostTextHeight(drawn, width), imageHeight);
    }
    }
    return 93;
}

double NewsRow::estimatedHeight(const NewsInfo& item, double width) {
    // The other templates need no text measuring, so their exact height is as cheap as an
    // estimate.
    if (newsKindOf(item.type) == NewsKind::Advert || templateOf(item.newsTemplate) != Template::Cell6)
        return height(item, width);
    // About one full-width glyph per font size across, lines of the font's height and the spacing,
    // and a square picture. Rather too high than too low: a row that turns out lower as it comes into
    // view never keeps a pull past the end from reaching the load-more footer.
    double perLine = std::max(1.0, std::floor((width - 2 * kMargin) / kTextPostFont));
    // A cut channel text has up to 199 units and three dots, 202 in all, hence the + 2. At 22 a
    // line that makes 10 lines of 27.4 points, 274 together.
    double units = double(std::min(platform::Text::utf16Length(item.content), kTextPostLimit + 2));
    double lines = std::ceil(units / perLine);
    double picture = item.imgList.empty() ? 0 : width - 2 * kMargin;
    return textPostHeight(item, lines * (kTextPostFont * 1.4 + kTextPostLineSpacing), picture);
}

double NewsRow::textPostHeight(const NewsInfo& item, double textHeight, double imageHeight) {
    // A text of 100 points takes 100 + 15 + 36 = 151 without a picture, and 100 + 200 + 15 + 32 =
    // 347 with one of 200.
    if (item.imgList.empty()) return textHeight + kTagHeight + 36;
    return textHeight + imageHeight + kAuthorHeight + 32;
}

double NewsRow::measureTextPost(NewsInfo& item, double width) {
    // The cut stands first in the condition so that it runs whatever the width, and the height
    // stored is that of the cut text.
    if (cutTextPost(item.content) || item.textWidth != width) {
        item.textHeight = textPostTextHeight(item.content, width);
        item.textWidth = width;
    }
    return item.textHeight;
}

bool NewsRow::cutTextPost(std::string& content, List list) {
    if (platform::Text::utf16Length(content) <= kTextPostLimit) return false;
    if (list == List::Topic)
        content = platform::Text::prefixUtf16(content, kTextPostLimit);
    else
        content = platform::Text::prefixUtf16(content, kTextPostLimit - 1) + "...";
    return true;
}

double NewsRow::pictureHeight(double width, platform::Size size) {
    // Guards the division below. A picture of 800 × 600 at width 375 shows 359 × 600 / 800 =
    // 269.25 high.
    if (size.width <= 0) return 0;
    return (width - 2 * kMargin) * size.height / size.width;
}

double NewsRow::tagWidth(const std::string& label) {
    return label.empty() ? 0 : 11.0 * double(platform::Text::utf16Length(label)) + 4;
}

platform::Color NewsRow::titleColor(bool read, Template kind, List list) {
    if (!read) return platform::Color::rgb(51, 51, 51);
    if (list == List::Topic && kind == Template::Cell1) return platform::Color::rgb(153, 153, 153);
    return platform::Color::rgb(128, 128, 128);
}

platform::Color NewsRow::tagColor(const std::string& label) {
    if (label == "专题" || label == "活动") return platform::Color::rgb(244, 73, 82);
    return ScreenKit::green();
}

void NewsRow::applyTag(platform::Label& tag, const std::string& label) {
    // A reused cell still carries the last item's tag, so border colour and text are both reset.
    if (label.empty()) {
        tag.setBorderColor(platform::Color::clear());
        tag.setText("");
        return;
    }
    auto color = tagColor(label);
    tag.setBorderColor(color);
    tag.setTextColor(color);
    tag.setCornerRadius(3);
    tag.setBorderWidth(0.5);
    tag.setText(label);
}

} // namespace veltrox
