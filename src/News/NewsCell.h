// A news row in one of the six item templates (the cells "NewsCell1" ... "NewsCell6", reuse
// identifiers "newsCell1" ... "newsCell6"). One class draws all six: the template fixes which
// outlets show and where; NewsRow holds the heights the layout follows.
//
//   Cell1  title, content, author and tag                           (template "1")
//   Cell2  picture on the left, title, content, author and tag      (template "0" and unknown codes)
//   Cell3  title, three pictures side by side, author and tag       (template "3")
//   Cell4  title, content, a 36:9 picture, author and tag           (template "2")
//   Cell5  title, a 359:240 picture, content, author and tag        (template "4")
//   Cell6  a text post: content in 16 points with line spacing 5, an optional picture scaled to
//          the row's width, author and tag                         (template "5")
//
// The cell only lays its outlets out; the list screen fills them (see NewsController).
#pragma once

#include "News/NewsRow.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <string>
#include <vector>

namespace veltrox {

class NewsCell : public platform::TableViewCell {
public:
    static std::shared_ptr<NewsCell> create(NewsRow::Template kind);
    // The cell factory ("nib") of a template, for TableView::registerCell.
    static std::function<std::shared_ptr<platform::TableViewCell>()> nib(NewsRow::Template kind);

    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> author;
    std::shared_ptr<platform::Label> newsTag;
    std::shared_ptr<platform::Label> content;
    std::shared_ptr<platform::ImageView> image;            // Cell2, Cell4, Cell5, Cell6
    std::shared_ptr<platform::ImageView> img1, img2, img3; // Cell3
    // Cell6: spacing between text and picture, picture height, tag width.
    std::shared_ptr<platform::LayoutConstraint> imgToContent;
    std::shared_ptr<platform::LayoutConstraint> imgHeight;
    std::shared_ptr<platform::LayoutConstraint> newsTagWidth;

    // The item the cell shows (set by the list when it fills the cell): a picture that arrives late
    // is applied only while the cell still shows that item.
    std::string shownId;
    // Drawn as read (grey title); the screen printout marks such rows "(read)".
    bool read = false;
    // Cell6: the content's height as the list measured it (the layout measures it itself while
    // this is negative), and the row height the list worked out, which sizeThatFits answers (0:
    // the cell's own).
    double textHeight = -1;
    double rowHeight = 0;

    // Loads the item's pictures: the first address into `image`, or, for Cell3, the first three
    // into `img1` ... `img3` (each only when there is one).
    void loadPictures(const std::vector<std::string>& urls);

    void prepareForReuse() override;
    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;
    std::string inspectionLine() const override;
    std::string className() const override { return "NewsCell" + std::to_string(static_cast<int>(m_kind)); }

protected:
    explicit NewsCell(NewsRow::Template kind);
    void build();

private:
    void layoutTextPost(double width);
    // Puts the tag at (x, y), `tagWidth` wide but no further than the margin of a row `width` wide.
    void placeTag(double x, double y, double tagWidth, double width);
    NewsRow::Template m_kind;
};

} // namespace veltrox
