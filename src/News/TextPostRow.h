// Fills the cell of a text post (template "5", NewsCell6) for any of the three news lists: the
// content as the list draws it, the picture with its spacing and its height, the author, the tag and
// the tag's width. Where the lists differ it decides by the list: the cut (NewsRow::cutTextPost), the
// content's colour and attributes, a picture's height before it arrives; the row's height is each
// list's own.
//
//     TextPostRow::Drawn drawn{NewsRow::List::Channel, width};
//     drawn.read = isRead(item.newsId);
//     TextPostRow::fill(*cell, item, drawn, [](NewsCell& cell, double pictureHeight) { ... });
#pragma once

#include "Model/NewsInfo.h"
#include "News/NewsRow.h"

#include "platform/ui/AttributedString.h"

#include <functional>
#include <optional>

namespace veltrox {

class NewsCell;

class TextPostRow {
public:
    TextPostRow() = delete;

    struct Drawn {
        Drawn(NewsRow::List list, double width) : list(list), width(width) {}
        NewsRow::List list;
        double width; // the screen's
        // A channel's read mark, which colours its content; the other lists show none.
        bool read = false;
        // The search results' content, its key painted; the other lists draw the item's content.
        std::optional<platform::AttributedString> painted;
        // The height the picture is known to show at; none keeps the height the cell has.
        std::optional<double> pictureHeight;
    };
    // Called when the picture of the item the cell still shows has arrived and the cell's picture
    // height is set, with that height.
    using PictureArrived = std::function<void(NewsCell& cell, double pictureHeight)>;

    // Fills `cell` for `item`, cutting the content as the list cuts it (a list that keeps the cut text
    // in the item cuts it first), and loads the picture when the item has one. Returns the picture
    // height the cell shows now: a channel reads it from a picture the loader had at hand.
    static double fill(NewsCell& cell, const NewsInfo& item, const Drawn& drawn, PictureArrived arrived);
};

} // namespace veltrox
