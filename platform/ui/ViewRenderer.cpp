#include "platform/ui/ViewRenderer.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Registered {
    std::function<bool(const View&)> matches;
    ViewRenderer::Drawer drawer;
};

std::mutex g_mutex;
std::vector<Registered>& drawers(); // starts with the built-in drawers, defined below

Rect fitted(ContentMode mode, Size image, const Rect& box) {
    if (image.width <= 0 || image.height <= 0) return box;
    double w = box.width(), h = box.height();
    switch (mode) {
    case ContentMode::ScaleToFill: return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        double sx = w / image.width, sy = h / image.height;
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        Size size{image.width * s, image.height * s};
        return {box.x() + (w - size.width) / 2, box.y() + (h - size.height) / 2, size.width, size.height};
    }
    case ContentMode::Center: return {box.x() + (w - image.width) / 2, box.y() + (h - image.height) / 2, image.width, image.height};
    case ContentMode::Top: return {box.x() + (w - image.width) / 2, box.y(), image.width, image.height};
    case ContentMode::Bottom: return {box.x() + (w - image.width) / 2, box.maxY() - image.height, image.width, image.height};
    case ContentMode::Left: return {box.x(), box.y() + (h - image.height) / 2, image.width, image.height};
    case ContentMode::Right: return {box.maxX() - image.width, box.y() + (h - image.height) / 2, image.width, image.height};
    }
    return box;
}

TextLayout::Alignment alignment(TextAlignment a) {
    switch (a) {
    case TextAlignment::Center: return TextLayout::Alignment::Center;
    case TextAlignment::Right: return TextLayout::Alignment::Right;
    case TextAlignment::Left: break;
    }
    return TextLayout::Alignment::Left;
}

// A text block of `options`, vertically centred in `box`, as labels and fields show text; only
// the lines that fit the box's height are shown.
void drawTextCentred(Canvas& canvas, const std::string& text, const Font& font, Color color, const Rect& box,
                     TextLayout::Options options, double largestFontSize = 0) {
    if (text.empty() || box.width() <= 0) return;
    double line = TextLayout::lineHeight(font.withSize(std::max(font.size, largestFontSize))) + options.lineSpacing;
    int fitting = std::max(1, static_cast<int>(std::floor((box.height() + options.lineSpacing) / line + 1e-6)));
    options.maxWidth = box.width();
    options.numberOfLines = options.numberOfLines > 0 ? std::min(options.numberOfLines, fitting) : fitting;
    TextLayout layout(text, font, options);
    layout.draw(canvas, {box.x(), box.y() + (box.height() - layout.size().height) / 2}, color);
}

void drawLabel(const Label& label, Canvas& canvas) {
    TextLayout::Options options;
    options.alignment = alignment(label.textAlignment());
    options.numberOfLines = label.numberOfLines();
    options.truncateTail = label.lineBreakMode() == LineBreakMode::TruncateTail;
    options.wrap = label.lineBreakMode() == LineBreakMode::CharWrap ? TextLayout::Wrap::Char : TextLayout::Wrap::Word;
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
    Rect box(0, 0, label.bounds().width(), label.bounds().height());
    drawTextCentred(canvas, label.text(), label.font(), label.textColor(), box, options, largest);
}

// Where content of `size` lands in `area` after the edge insets shift it (positive left and top
// insets move it right and down, right and bottom ones left and up).
Rect shifted(Rect rect, const EdgeInsets& insets) {
    return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

void drawButton(const Button& button, Canvas& canvas) {
    Rect box(0, 0, button.bounds().width(), button.bounds().height());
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
        Rect at{x + imageSize.width, area.y() + (area.height() - titleSize.height) / 2, titleSize.width, titleSize.height};
        at = shifted(at, button.titleEdgeInsets());
        layout.draw(canvas, at.origin, button.currentTitleColor());
    }
}

void drawImageView(const ImageView& view, Canvas& canvas) {
    auto image = view.currentImage();
    if (!image) return;
    Rect box(0, 0, view.bounds().width(), view.bounds().height());
    canvas.drawImage(*image, fitted(view.contentMode(), image->size(), box));
}

template <typename T>
Registered builtIn(void (*draw)(const T&, Canvas&)) {
    return {[](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
            [draw](const View& view, Canvas& canvas) { draw(static_cast<const T&>(view), canvas); }};
}

std::vector<Registered>& drawers() {
    static auto* list = new std::vector<Registered>{builtIn<ImageView>(drawImageView), builtIn<Label>(drawLabel),
                                                    builtIn<Button>(drawButton)};
    return *list;
}

ViewRenderer::Drawer drawerFor(const View& view) {
    std::lock_guard lock(g_mutex);
    auto& list = drawers();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->matches(view)) return it->drawer;
    return nullptr;
}

bool isVisible(const View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// Draws `view` in its own coordinates: its bounds rectangle at the canvas's origin.
void drawInside(const View& view, Canvas& canvas) {
    Size size = view.bounds().size;
    Rect box(0, 0, size.width, size.height);
    double radius = view.cornerRadius();
    bool layer = view.alpha() < 1;
    if (layer) canvas.beginTransparencyLayer(view.alpha());
    if (!view.backgroundColor().isClear()) {
        canvas.setFillColor(view.backgroundColor());
        canvas.fillRect(box, radius);
    }
    canvas.save();
    if (view.clipsToBounds()) canvas.clip(box, radius);
    if (auto drawer = drawerFor(view)) drawer(view, canvas);
    canvas.translate(-view.bounds().x(), -view.bounds().y());
    for (const auto& subview : view.subviews()) {
        if (!isVisible(*subview)) continue;
        Rect frame = subview->frame();
        canvas.save();
        // Placed by its centre; the transform turns and scales it about that centre.
        canvas.translate(frame.midX(), frame.midY());
        if (!subview->transform().isIdentity()) {
            AffineTransform t = subview->transform();
            canvas.concat(t.a, t.b, t.c, t.d, t.tx, t.ty);
        }
        canvas.translate(-frame.width() / 2, -frame.height() / 2);
        drawInside(*subview, canvas);
        canvas.restore();
    }
    canvas.restore();
    double border = view.borderWidth();
    if (border > 0 && !view.borderColor().isClear()) {
        canvas.setStrokeColor(view.borderColor());
        canvas.setLineWidth(border);
        canvas.strokeRect(box.insetBy(border / 2, border / 2), std::max(0.0, radius - border / 2));
    }
    if (layer) canvas.endTransparencyLayer();
}

} // namespace

void ViewRenderer::registerDrawer(std::function<bool(const View&)> matches, Drawer drawer) {
    std::lock_guard lock(g_mutex);
    drawers().push_back({std::move(matches), std::move(drawer)});
}

void ViewRenderer::draw(const View& view, Canvas& canvas) {
    if (isVisible(view)) drawInside(view, canvas);
}

std::shared_ptr<Image> ViewRenderer::render(const View& view, double scale, Opacity opacity) {
    Canvas canvas(view.bounds().size, scale, opacity);
    draw(view, canvas);
    return canvas.makeImage();
}

Result<void> ViewRenderer::writePng(const View& view, const std::string& path, double scale) {
    auto image = render(view, scale);
    if (!image) return Error{"ViewRenderer", 1, "ViewRenderer: the view has no area to draw"};
    return image->writePng(path);
}

} // namespace platform
