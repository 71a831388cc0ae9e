// The readable text of a goods notice written in HTML: its text and its paragraph breaks, nothing
// else. The HTML is read by HtmlDocument (libxml2's forgiving parser, network access off); scripts,
// styles, images and links are never fetched or run, and their content is dropped.
//
//     NoticeHtml::plainText("<p>每人限购2件</p><p>售完即止</p>");   // "每人限购2件\n售完即止"
#pragma once

#include <string>

namespace veltrox {

class NoticeHtml {
public:
    NoticeHtml() = delete;

    // Text runs with white space collapsed; block elements (p, div, li, headings, table rows) and
    // <br> start new lines; no leading or trailing line breaks. Empty for empty or unreadable HTML.
    static std::string plainText(const std::string& html);
};

} // namespace veltrox
