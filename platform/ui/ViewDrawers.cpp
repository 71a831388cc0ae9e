/*
 * Paints the toolkit's built-in views onto a Canvas and measures the text that labels and buttons
 * show. viewDrawers hands out a table of entries, each pairing a type test with the function that
 * draws that type. The drawers work in the view's own coordinates and set the colours and line
 * widths they need before painting. For labels and buttons, placing is kept apart from painting:
 * placeLabelText and placeButtonContent build the layout and its origin, drawLabel and drawButton
 * paint them, and drawnTextOf reports on the same placement without painting.
 */
#include "platform/ui/ViewDrawers.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SpinnerRing.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace platform {

namespace {

const Color placeholderGrey = Color::rgb(199, 199, 205);
const Color selectionGrey = Color::rgb(217, 217, 217);

// What is drawn now: while the view's size animates, its content fills the size it has on the
// way (the renderer places and clips the view by the same presentation bounds).
Rect boxOf(const View& view) {
    // Only the size is taken. The origin is replaced by zero, so every rectangle built from this
    // box is relative to the view's top left corner.
    const Rect shown = view.presentationBounds();
    return Rect(0, 0, shown.width(), shown.height());
}

// There is no default case, so a compiler can warn when an alignment is added. Left leaves the
// switch and shares the final return.
TextLayout::Alignment alignmentOf(TextAlignment a) {
    switch (a) {
    case TextAlignment::Center:
        return TextLayout::Alignment::Center;
    case TextAlignment::Right:
        return TextLayout::Alignment::Right;
    case TextAlignment::Left:
        break;
    }
    return TextLayout::Alignment::Left;
}

// One line of text, vertically centred in `box`, cut with an ellipsis when too wide.
void drawLine(Canvas& canvas, const std::string& text, const Font& font, Color color, const Rect& box,
              TextLayout::Alignment alignment) {
    if (text.empty() || box.width() <= 0) return;
    TextLayout::Options options;
    options.maxWidth = box.width();
    options.numberOfLines = 1;
    options.truncateTail = true;
    options.alignment = alignment;
    TextLayout layout(text, font, options);
    layout.draw(canvas, {box.x(), box.y() + (box.height() - layout.size().height) / 2}, color);
}

// A secure field shows one bullet per character.
std::string bullets(const std::string& text) {
    std::string out;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so bullets count code
    // points, not bytes: "é" is two bytes and gives one bullet.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out += "\u2022";
    return out;
}

// Gives the rectangle an image is drawn into, which may be larger than the box. A 200 x 100 image
// in a 100 x 100 box has scales 0.5 and 1: ScaleAspectFit takes 0.5 and gives 100 x 50 at y 25,
// ScaleAspectFill takes 1 and gives 200 x 100 at x -50. The modes after these keep the image's own
// size and only choose the edge or centre it is held to.
Rect fitted(ContentMode mode, Size image, const Rect& box) {
    // An image without area would make the scales below divide by zero.
    if (image.width <= 0 || image.height <= 0) return box;
    double w = box.width(), h = box.height();
    switch (mode) {
    case ContentMode::ScaleToFill:
        return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        double sx = w / image.width, sy = h / image.height;
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        Size size{image.width * s, image.height * s};
        return {box.x() + (w - size.width) / 2, box.y() + (h - size.height) / 2, size.width, size.height};
    }
    case ContentMode::Center:
        return {box.x() + (w - image.width) / 2, box.y() + (h - image.height) / 2, image.width, image.height};
    case ContentMode::Top:
        return {box.x() + (w - image.width) / 2, box.y(), image.width, image.height};
    case ContentMode::Bottom:
        return {box.x() + (w - image.width) / 2, box.maxY() - image.height, image.width, image.height};
    case ContentMode::Left:
        return {box.x(), box.y() + (h - image.height) / 2, image.width, image.height};
    case ContentMode::Right:
        return {box.maxX() - image.width, box.y() + (h - image.height) / 2, image.width, image.height};
    }
    return box;
}

// Where content of `size` lands in `area` after the edge insets shift it (positive left and top
// insets move it right and down, right and bottom ones left and up).
Rect shifted(Rect rect, const EdgeInsets& insets) {
    // Half the difference is what a centred item moves when its area shrinks by these insets: left
    // 10 and right 0 move it 5 to the right. The size stays, and equal opposite insets cancel out.
    return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

// Laid-out text and where its top left lands in the view.
struct PlacedText {
    // Must be set before rect() is called, which reads the layout's size without a check. Being a
    // unique_ptr, it makes this struct movable but not copyable.
    std::unique_ptr<TextLayout> layout;
    Point origin;
    Rect rect() const { return {origin, layout->size()}; }
};

// The left edge for text of `width` within the box. Centred text wider than the box starts left of
// it by half the excess.
double alignedX(const Rect& box, double width, TextLayout::Alignment alignment) {
    switch (alignment) {
    case TextLayout::Alignment::Center:
        return box.x() + (box.width() - width) / 2;
    case TextLayout::Alignment::Right:
        return box.maxX() - width;
    case TextLayout::Alignment::Left:
        break;
    }
    return box.x();
}

// A text block of `options`, vertically centred in `box`, as labels and fields show text; only
// the lines that fit the box's height are shown.
std::optional<PlacedText> placeTextCentred(const std::string& text, const Font& font, const Rect& box,
                                           TextLayout::Options options, double largestFontSize = 0) {
    if (text.empty() || box.width() <= 0) return std::nullopt;
    // The height of one line is taken from the largest font in the text, so a run bigger than the
    // base font still counts in full when lines are fitted.
    double line =
        TextLayout::lineHeight(font.withSize(std::max(font.size, largestFontSize))) + options.lineSpacing;
    // The last line needs no spacing after it, hence the spacing added to the box: with lines of
    // 20, spacing 4 and a box of 44, (44 + 4) / 24 gives 2 lines, where 44 / 24 would give 1. The
    // 1e-6 keeps a quotient that rounding left just under a whole number from losing a line, and a
    // box too low for any line still gets one.
    int fitting =
        std::max(1, static_cast<int>(std::floor((box.height() + options.lineSpacing) / line + 1e-6)));
    options.maxWidth = box.width();
    // A limit of zero or less means no limit of its own, so the height decides. Otherwise the
    // smaller wins: 3 lines asked for where 2 fit gives 2.
    options.numberOfLines = options.numberOfLines > 0 ? std::min(options.numberOfLines, fitting) : fitting;
    auto layout = std::make_unique<TextLayout>(text, font, options);
    Point origin{box.x(), box.y() + (box.height() - layout->size().height) / 2};
    return PlacedText{std::move(layout), origin};
}

std::optional<PlacedText> placeLabelText(const Label& label) {
    TextLayout::Options options;
    options.alignment = alignmentOf(label.textAlignment());
    options.numberOfLines = label.numberOfLines();
    options.truncateTail = label.lineBreakMode() == LineBreakMode::TruncateTail;
    options.wrap =
        label.lineBreakMode() == LineBreakMode::CharWrap ? TextLayout::Wrap::Char : TextLayout::Wrap::Word;
    // Stays 0 for plain text, which makes the label's own font decide the line height.
    double largest = 0;
    if (const auto& attributed = label.attributedText()) {
        options.lineSpacing = attributed->lineSpacing;
        for (const auto& run : attributed->runs) {
            // Run ranges are not byte positions, so both ends are converted for the spans. They
            // are offsets into attributed->text while the layout is built from label.text(), so
            // the two must hold the same string for the fonts and colours to fall on the right
            // characters.
            size_t begin = utf8Offset(attributed->text, run.range.location);
            size_t end = utf8Offset(attributed->text, run.range.end());
            options.spans.push_back({begin, end, run.font, run.color});
        }
        largest = attributed->largestFontSize();
    }
    return placeTextCentred(label.text(), label.font(), boxOf(label), options, largest);
}

void drawLabel(const Label& label, Canvas& canvas) {
    if (auto placed = placeLabelText(label)) placed->layout->draw(canvas, placed->origin, label.textColor());
}

// A button's content: its image and title side by side, centred in the content area.
struct ButtonContent {
    // An empty optional means the button has no such part. Only the image's rectangle is kept;
    // drawButton asks the button for the image itself again.
    std::optional<PlacedText> title;
    std::optional<Rect> image;
};

ButtonContent placeButtonContent(const Button& button) {
    Rect area = boxOf(button).inset(button.contentEdgeInsets());
    auto image = button.currentImage();
    std::string title = button.currentTitle();
    Size imageSize = image ? image->size() : Size{};
    ButtonContent content;
    std::unique_ptr<TextLayout> layout;
    Size titleSize;
    if (!title.empty()) {
        TextLayout::Options options;
        options.numberOfLines = 1;
        options.truncateTail = true;
        // The title gets what the image leaves: 70 in an area of 100 beside an image of 30. The
        // floor of 1 keeps the width positive when the image fills the area.
        options.maxWidth = std::max(1.0, area.width() - imageSize.width);
        layout = std::make_unique<TextLayout>(title, button.titleFont(), options);
        titleSize = layout->size();
    }
    // Image and title are centred as one group: in an area 100 wide, an image of 20 and a title of
    // 40 start at 20 and 40. A missing part counts as width 0.
    double x = area.x() + (area.width() - imageSize.width - titleSize.width) / 2;
    if (image)
        content.image =
            shifted({x, area.y() + (area.height() - imageSize.height) / 2, imageSize.width, imageSize.height},
                    button.imageEdgeInsets());
    if (layout) {
        // The place is worked out before any insets, so the image's insets do not push the title,
        // nor the title's the image.
        Rect at{x + imageSize.width, area.y() + (area.height() - titleSize.height) / 2, titleSize.width,
                titleSize.height};
        content.title = PlacedText{std::move(layout), shifted(at, button.titleEdgeInsets()).origin};
    }
    return content;
}

// Draws `image` into `rect`: a template's shape in the view's tint colour, anything else as it is.
void drawImageOf(const View& view, Canvas& canvas, const Image& image, const Rect& rect,
                 bool templateByDefault) {
    // An image in Automatic mode follows templateByDefault, which is true for system buttons and
    // false for image views.
    const ImageRenderingMode mode = image.renderingMode();
    if (mode == ImageRenderingMode::AlwaysTemplate ||
        (templateByDefault && mode == ImageRenderingMode::Automatic))
        canvas.drawImageTinted(image, rect, view.tintColor());
    else
        canvas.drawImage(image, rect);
}

void drawButton(const Button& button, Canvas& canvas) {
    // The background goes first so that image and title lie over it. It is stretched to the whole
    // box, without regard to its proportions or the content insets.
    if (auto background = button.currentBackgroundImage()) canvas.drawImage(*background, boxOf(button));
    // content.image is set only when the button has a current image, which is what allows
    // currentImage() to be dereferenced below.
    ButtonContent content = placeButtonContent(button);
    // A system button (a bar's item among them) draws its images as templates unless told otherwise.
    if (content.image)
        drawImageOf(button, canvas, *button.currentImage(), *content.image,
                    button.buttonType() == ButtonType::System);
    if (content.title) content.title->layout->draw(canvas, content.title->origin, button.currentTitleColor());
}

void drawImageView(const ImageView& view, Canvas& canvas) {
    auto image = view.currentImage();
    if (!image) return;
    Rect box = boxOf(view);
    drawImageOf(view, canvas, *image, fitted(view.contentMode(), image->size(), box), false);
}

void drawTextField(const TextField& field, Canvas& canvas) {
    // Emptiness is judged on the real text, so a secure field without input shows its placeholder
    // in readable form, not as bullets.
    bool empty = field.text().empty();
    std::string shown = empty                       ? field.placeholder()
                        : field.isSecureTextEntry() ? bullets(field.text())
                                                    : field.text();
    Color color = empty ? placeholderGrey : field.textColor();
    drawLine(canvas, shown, field.font(), color, boxOf(field), alignmentOf(field.textAlignment()));
}

void drawTextView(const TextView& view, Canvas& canvas) {
    if (view.text().empty()) return;
    TextLayout::Options options;
    // The 10 is a margin of 5 on each side, and the 5 in the draw position below is its left half.
    // Scrolled down by 30, the text starts at y 8 - 30 = -22.
    options.maxWidth = std::max(1.0, view.bounds().width() - 10);
    options.alignment = alignmentOf(view.textAlignment());
    options.wrap = TextLayout::Wrap::Char;
    TextLayout layout(view.text(), view.font(), options);
    // The text scrolls with the view's content offset (its bounds origin).
    layout.draw(canvas, {5 - view.bounds().x(), 8 - view.bounds().y()}, view.textColor());
}

void drawSwitch(const Switch& control, Canvas& canvas) {
    Rect box = boxOf(control);
    // The track is 31 high whatever the view's height, centred on its middle, and at most 51 wide
    // from the left edge.
    Rect track(box.x(), box.midY() - 15.5, std::min(box.width(), 51.0), 31);
    canvas.setFillColor(control.isOn() ? control.onTintColor() : Color::rgb(229, 229, 234));
    canvas.fillRect(track, track.height() / 2);
    // Leaves a margin of 2 around the knob, which is 27 across. On a track of 51 it sits at x 2
    // when off and at 51 - 2 - 27 = 22 when on.
    double knob = track.height() - 4;
    double x = control.isOn() ? track.maxX() - 2 - knob : track.x() + 2;
    Rect knobRect(x, track.y() + 2, knob, knob);
    canvas.setFillColor(Color::white());
    canvas.fillRect(knobRect, knob / 2);
    // Off, the pale track and the white knob would vanish on a white page: the knob's rim shows.
    if (!control.isOn()) {
        canvas.setStrokeColor(Color::rgb(200, 200, 205));
        canvas.setLineWidth(1);
        canvas.strokeRect(knobRect.insetBy(0.5, 0.5), knob / 2 - 0.5);
    }
}

void drawActivityIndicator(const ActivityIndicator& indicator, Canvas& canvas) {
    if (!indicator.isAnimating()) return;
    Rect box = boxOf(indicator);
    double radius = std::min(box.width(), box.height()) / 2;
    canvas.setLineCap(LineCap::Round);
    canvas.setLineWidth(std::max(1.0, radius / 5));
    // Twelve spokes, 30 degrees apart, starting at the right and going clockwise since y grows
    // downwards. Their opacity rises from a quarter of the colour's alpha at the first to all of
    // it at the last, which gives the fading tail.
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6;
        Point inner{box.midX() + std::cos(angle) * radius * 0.5, box.midY() + std::sin(angle) * radius * 0.5};
        Point outer{box.midX() + std::cos(angle) * radius * 0.95,
                    box.midY() + std::sin(angle) * radius * 0.95};
        canvas.setStrokeColor(
            indicator.color().withAlpha(indicator.color().alpha * (0.25 + 0.75 * i / 11.0)));
        canvas.strokeLine(inner, outer);
    }
}

// A faint full circle and a bright arc on it from the top, clockwise; the renderer turns the
// view, and with it the arc.
void drawSpinnerRing(const SpinnerRing& ring, Canvas& canvas) {
    Rect box = boxOf(ring);
    // Strokes are centred on their path, so the line width is taken off to keep the ring's outer
    // edge inside the box. A box no larger than the line draws nothing.
    double radius = (std::min(box.width(), box.height()) - SpinnerRing::lineWidth) / 2;
    if (radius <= 0) return;
    auto arc = [&](double from, double length) {
        // The arc is approximated by straight pieces of at most 5 degrees, about 72 for the full
        // circle. The loop includes the last step so that the line ends exactly at from + length.
        const int steps = std::max(2, static_cast<int>(std::ceil(length / (M_PI / 36))));
        std::vector<Point> points;
        for (int i = 0; i <= steps; ++i) {
            double angle = from + length * i / steps;
            points.push_back({box.midX() + std::cos(angle) * radius, box.midY() + std::sin(angle) * radius});
        }
        canvas.strokePolyline(points);
    };
    canvas.setLineWidth(SpinnerRing::lineWidth);
    canvas.setLineCap(LineCap::Round);
    canvas.setStrokeColor(ring.color().withAlpha(ring.color().alpha * 0.2));
    arc(0, 2 * M_PI);
    canvas.setStrokeColor(ring.color());
    arc(-M_PI / 2, SpinnerRing::arcLength);
}

void drawPageControl(const PageControl& control, Canvas& canvas) {
    int pages = control.numberOfPages();
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage())) return;
    Rect box = boxOf(control);
    const double dot = 7, gap = 9;
    // Centres the row: 3 pages take 3 * 7 + 2 * 9 = 39, so the first dot starts 19.5 left of the
    // middle.
    double x = box.midX() - (pages * dot + (pages - 1) * gap) / 2;
    for (int i = 0; i < pages; ++i, x += dot + gap) {
        canvas.setFillColor(i == control.currentPage() ? control.currentPageIndicatorTintColor()
                                                       : control.pageIndicatorTintColor());
        canvas.fillRect(Rect(x, box.midY() - dot / 2, dot, dot), dot / 2);
    }
}

// The colour behind `view`: the background of the nearest view under it that has one; white
// when none has.
Color backdropOf(const View& view) {
    // The search starts at the superview, so the view's own background is not considered. Any
    // alpha above zero ends it, and a translucent colour is returned as it is, not blended with
    // what lies below.
    for (auto under = view.superview(); under; under = under->superview())
        if (under->backgroundColor().alpha > 0) return under->backgroundColor();
    return Color::white();
}

void drawSegmentedControl(const SegmentedControl& control, Canvas& canvas) {
    size_t count = control.numberOfSegments();
    // Also keeps the width below from being divided by zero.
    if (count == 0) return;
    // Half of the outline's width of 1, so that the stroke falls wholly inside the view.
    Rect box = boxOf(control).insetBy(0.5, 0.5);
    Color tint = control.tintColor();
    // The selected title is cut out of the tint: it shows what lies behind the control.
    Color selectedTitle = backdropOf(control);
    double width = box.width() / count;
    for (size_t i = 0; i < count; ++i) {
        Rect segment(box.x() + i * width, box.y(), width, box.height());
        // An index outside the segments, such as -1, leaves none of them selected.
        bool selected = static_cast<int>(i) == control.selectedSegmentIndex();
        if (selected) {
            canvas.setFillColor(tint);
            canvas.fillRect(segment);
        }
        drawLine(canvas, control.titleForSegmentAtIndex(i), Font::systemFont(13),
                 selected ? selectedTitle : tint, segment, TextLayout::Alignment::Center);
        // Each segment but the first draws the divider on its left edge, after its own fill, so
        // the fill cannot cover it.
        if (i > 0) {
            canvas.setStrokeColor(tint);
            canvas.setLineWidth(1);
            canvas.strokeLine({segment.x(), segment.y()}, {segment.x(), segment.maxY()});
        }
    }
    canvas.setStrokeColor(tint);
    canvas.setLineWidth(1);
    canvas.strokeRect(box, 4);
}

void drawTableViewCell(const TableViewCell& cell, Canvas& canvas) {
    Rect box = boxOf(cell);
    // Painted before the accessory and the separator, which would otherwise disappear under the
    // grey.
    if ((cell.isSelected() || cell.isHighlighted()) &&
        cell.selectionStyle() != TableViewCellSelectionStyle::None) {
        canvas.setFillColor(selectionGrey);
        canvas.fillRect(box);
    }
    // The right tip of either accessory, 15 in from the edge: in a cell 320 wide the disclosure
    // arrow spans x 300 to 305.
    double right = box.maxX() - 15;
    canvas.setLineWidth(2);
    canvas.setLineCap(LineCap::Round);
    switch (cell.accessoryType()) {
    case TableViewCellAccessoryType::DisclosureIndicator:
        canvas.setStrokeColor(Color::rgb(199, 199, 204));
        canvas.strokePolyline(
            {{right - 5, box.midY() - 6}, {right, box.midY()}, {right - 5, box.midY() + 6}});
        break;
    case TableViewCellAccessoryType::Checkmark:
        canvas.setStrokeColor(cell.tintColor());
        canvas.strokePolyline(
            {{right - 12, box.midY()}, {right - 7, box.midY() + 5}, {right, box.midY() - 6}});
        break;
    case TableViewCellAccessoryType::None:
        break;
    }
    // The table's separator under the cell.
    auto table = std::dynamic_pointer_cast<TableView>(cell.superview());
    if (!table || table->separatorStyle() != TableViewCellSeparatorStyle::SingleLine) return;
    EdgeInsets inset = table->separatorInset();
    canvas.setStrokeColor(table->separatorColor());
    // The round cap set for the accessories would carry the line past its insets. The 0.25 below
    // is half the line's width, which puts the line just inside the cell's bottom edge.
    canvas.setLineCap(LineCap::Butt);
    canvas.setLineWidth(0.5);
    canvas.strokeLine({box.x() + inset.left, box.maxY() - 0.25},
                      {box.maxX() - inset.right, box.maxY() - 0.25});
}

// Wraps a typed drawer so that the table can hold all of them alike. The test also accepts
// subclasses of T. The draw function casts without checking, so it may be called only for a view
// that passed the test.
template <typename T> ViewDrawerEntry entry(void (*draw)(const T&, Canvas&)) {
    return {[](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
            [draw](const View& view, Canvas& canvas) { draw(static_cast<const T&>(view), canvas); }};
}

} // namespace

// Gives nothing for views other than labels and buttons, and for those without text.
std::optional<DrawnText> drawnTextOf(const View& view) {
    std::optional<PlacedText> placed;
    if (auto label = dynamic_cast<const Label*>(&view))
        placed = placeLabelText(*label);
    else if (auto button = dynamic_cast<const Button*>(&view))
        placed = placeButtonContent(*button).title;
    if (!placed) return std::nullopt;
    // Pango places aligned lines within the width it was given.
    Rect rect = placed->rect();
    // A label's layout starts at the box's left edge, whatever the alignment, so the x of the text
    // itself is worked out here: text 80 wide centred in 200 starts at 60. A button's title needs
    // no such step, as its origin already comes from its measured width.
    if (auto label = dynamic_cast<const Label*>(&view))
        rect.origin.x = alignedX(boxOf(view), rect.width(), alignmentOf(label->textAlignment()));
    // The ink rectangle is relative to the layout and is moved by the layout's origin into the
    // view's coordinates.
    Rect ink = placed->layout->inkRect().offsetBy(placed->origin.x, placed->origin.y);
    return DrawnText{rect, ink, placed->layout->isCut(), placed->layout->missingGlyphs()};
}

// A new kind of view is made drawable by adding its entry here. Since the tests accept subclasses,
// a type derived from another one listed would match both entries, and their order would matter to
// a caller that stops at the first match.
std::vector<ViewDrawerEntry> viewDrawers() {
    return {entry<ImageView>(drawImageView),
            entry<Label>(drawLabel),
            entry<Button>(drawButton),
            entry<TextField>(drawTextField),
            entry<TextView>(drawTextView),
            entry<Switch>(drawSwitch),
            entry<ActivityIndicator>(drawActivityIndicator),
            entry<SpinnerRing>(drawSpinnerRing),
            entry<PageControl>(drawPageControl),
            entry<SegmentedControl>(drawSegmentedControl),
            entry<TableViewCell>(drawTableViewCell)};
}

} // namespace platform
