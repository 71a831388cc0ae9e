#include "platform/ui/ViewDrawers.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextRange.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Rect boxOf(const View& view) {
    return Rect(0, 0, view.bounds().width(), view.bounds().height());
}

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

Rect fitted(ContentMode mode, Size image, const Rect& box) {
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

// A text block of `options`, vertically centred in `box`, as labels and fields show text; only
// the lines that fit the box's height are shown.
void drawTextCentred(Canvas& canvas, const std::string& text, const Font& font, Color color, const Rect& box,
                     TextLayout::Options options, double largestFontSize = 0) {
    if (text.empty() || box.width() <= 0) return;
    double line =
        TextLayout::lineHeight(font.withSize(std::max(font.size, largestFontSize))) + options.lineSpacing;
    int fitting =
        std::max(1, static_cast<int>(std::floor((box.height() + options.lineSpacing) / line + 1e-6)));
    options.maxWidth = box.width();
    options.numberOfLines = options.numberOfLines > 0 ? std::min(options.numberOfLines, fitting) : fitting;
    TextLayout layout(text, font, options);
    layout.draw(canvas, {box.x(), box.y() + (box.height() - layout.size().height) / 2}, color);
}

void drawLabel(const Label& label, Canvas& canvas) {
    TextLayout::Options options;
    options.alignment = alignmentOf(label.textAlignment());
    options.numberOfLines = label.numberOfLines();
    options.truncateTail = label.lineBreakMode() == LineBreakMode::TruncateTail;
    options.wrap =
        label.lineBreakMode() == LineBreakMode::CharWrap ? TextLayout::Wrap::Char : TextLayout::Wrap::Word;
    double largest = 0;
    if (const auto& attributed = label.attributedText()) {
        options.lineSpacing = attributed->lineSpacing;
        for (const auto& run : attributed->runs) {
            size_t begin = utf8Offset(attributed->text, run.range.location);
            size_t end = utf8Offset(attributed->text, run.range.end());
            options.spans.push_back({begin, end, run.font, run.color});
        }
        largest = attributed->largestFontSize();
    }
    Rect box = boxOf(label);
    drawTextCentred(canvas, label.text(), label.font(), label.textColor(), box, options, largest);
}

// Where content of `size` lands in `area` after the edge insets shift it (positive left and top
// insets move it right and down, right and bottom ones left and up).
Rect shifted(Rect rect, const EdgeInsets& insets) {
    return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

void drawButton(const Button& button, Canvas& canvas) {
    Rect box = boxOf(button);
    if (auto background = button.currentBackgroundImage()) canvas.drawImage(*background, box);
    Rect area = box.inset(button.contentEdgeInsets());
    auto image = button.currentImage();
    std::string title = button.currentTitle();
    Size imageSize = image ? image->size() : Size{};
    TextLayout::Options options;
    options.numberOfLines = 1;
    options.truncateTail = true;
    options.maxWidth = std::max(1.0, area.width() - imageSize.width);
    TextLayout layout(title, button.titleFont(), options);
    Size titleSize = title.empty() ? Size{} : layout.size();
    double x = area.x() + (area.width() - imageSize.width - titleSize.width) / 2;
    if (image) {
        Rect at{x, area.y() + (area.height() - imageSize.height) / 2, imageSize.width, imageSize.height};
        canvas.drawImage(*image, shifted(at, button.imageEdgeInsets()));
    }
    if (!title.empty()) {
        Rect at{x + imageSize.width, area.y() + (area.height() - titleSize.height) / 2, titleSize.width,
                titleSize.height};
        at = shifted(at, button.titleEdgeInsets());
        layout.draw(canvas, at.origin, button.currentTitleColor());
    }
}

void drawImageView(const ImageView& view, Canvas& canvas) {
    auto image = view.currentImage();
    if (!image) return;
    Rect box = boxOf(view);
    canvas.drawImage(*image, fitted(view.contentMode(), image->size(), box));
}

template <typename T> ViewDrawerEntry entry(void (*draw)(const T&, Canvas&)) {
    return {[](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
            [draw](const View& view, Canvas& canvas) { draw(static_cast<const T&>(view), canvas); }};
}

} // namespace

std::vector<ViewDrawerEntry> viewDrawers() {
    return {entry<ImageView>(drawImageView), entry<Label>(drawLabel), entry<Button>(drawButton)};
}

} // namespace platform
