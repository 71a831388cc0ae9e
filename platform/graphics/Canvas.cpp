/*
 * Draws into a cairo image surface whose user space is points. Colours, line width, cap and blend
 * mode live in members, not in cairo: the shape and image methods copy what they need into the
 * context between a cairo_save and a cairo_restore, so their settings do not leak into the next
 * call. The transform and the clip live in cairo, which is why save() and restore() push and pop
 * two stacks together. Images take a further path: surfaceToDraw() picks the surface,
 * placeSurface() maps its pixels onto the target rect, then the surface is painted or used as a
 * mask.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

void setSource(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
    case LineCap::Round:
        return CAIRO_LINE_CAP_ROUND;
    case LineCap::Square:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCap::Butt:
        break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

} // namespace

Canvas::Canvas(Size size, double scale, Opacity opacity)
    : m_size(size), m_scale(scale > 0 ? scale : 1.0), m_opacity(opacity) {
    // The small subtraction keeps rounding error from adding a pixel: 100 points at scale 1.1
    // multiply to 110.00000000000001, which would otherwise round up to 111. A real fraction still
    // rounds up, and a negative size becomes 0.
    int w = std::max(0, static_cast<int>(std::ceil(size.width * m_scale - 1e-9)));
    int h = std::max(0, static_cast<int>(std::ceil(size.height * m_scale - 1e-9)));
    m_surface = cairo_image_surface_create(
        opacity == Opacity::Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    m_cr = cairo_create(m_surface);
    if (opacity == Opacity::Opaque) {
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        cairo_paint(m_cr);
    }
    // This scale lies beneath every save level, so restore() never takes callers back to raw
    // pixels.
    cairo_scale(m_cr, m_scale, m_scale);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::save() {
    cairo_save(m_cr);
    m_saved.push_back({m_fill, m_stroke, m_lineWidth, m_lineCap, m_blendMode});
}

void Canvas::restore() {
    // A restore() without a matching save() is ignored; an unmatched cairo_restore would leave the
    // context in an error state that stops all later drawing.
    if (m_saved.empty()) return;
    cairo_restore(m_cr);
    const State& s = m_saved.back();
    m_fill = s.fill;
    m_stroke = s.stroke;
    m_lineWidth = s.lineWidth;
    m_lineCap = s.lineCap;
    m_blendMode = s.blendMode;
    m_saved.pop_back();
}

void Canvas::translate(double dx, double dy) {
    cairo_translate(m_cr, dx, dy);
}

void Canvas::scaleBy(double sx, double sy) {
    if (sx == 0 || sy == 0) {
        // A degenerate matrix would put cairo into an error state for good; clip everything instead.
        cairo_rectangle(m_cr, 0, 0, 0, 0);
        cairo_clip(m_cr);
        return;
    }
    cairo_scale(m_cr, sx, sy);
}

void Canvas::rotate(double radians) {
    cairo_rotate(m_cr, radians);
}

void Canvas::concat(double a, double b, double c, double d, double tx, double ty) {
    // A zero determinant (say a=2, b=4, c=1, d=2: 2*2 - 4*1) cannot be inverted, so it is handled
    // as in scaleBy(): the clip stays empty until an enclosing save() is restored.
    if (a * d - b * c == 0) {
        cairo_rectangle(m_cr, 0, 0, 0, 0);
        cairo_clip(m_cr);
        return;
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, a, b, c, d, tx, ty);
    cairo_transform(m_cr, &m);
}

// Only appends to the current path; the caller clips, fills or strokes it. The radius is limited
// to half the shorter side, so a 100 x 20 rect asked for radius 50 gets 10.
void Canvas::addRectPath(const Rect& rect, double cornerRadius, RectCorner corners) {
    double x = rect.minX(), y = rect.minY(), w = rect.maxX() - x, h = rect.maxY() - y;
    double r = std::clamp(cornerRadius, 0.0, std::min(w, h) / 2);
    if (r <= 0 || corners == RectCorner::None) {
        cairo_rectangle(m_cr, x, y, w, h);
        return;
    }
    // Clockwise from the top right; a square corner is a point where the arc would be.
    auto corner = [&](RectCorner which, double cx, double cy, double from, double px, double py) {
        // Angles grow clockwise on screen, so each arc covers the quarter turn from `from`.
        // cairo_arc first draws a line from the current point to its start, which is what makes
        // the straight sides.
        if (contains(corners, which))
            cairo_arc(m_cr, cx, cy, r, from, from + M_PI / 2);
        else
            cairo_line_to(m_cr, px, py);
    };
    // Without a new sub-path the first arc would be joined by a line to whatever point came
    // before.
    cairo_new_sub_path(m_cr);
    corner(RectCorner::TopRight, x + w - r, y + r, -M_PI / 2, x + w, y);
    corner(RectCorner::BottomRight, x + w - r, y + h - r, 0, x + w, y + h);
    corner(RectCorner::BottomLeft, x + r, y + h - r, M_PI / 2, x, y + h);
    corner(RectCorner::TopLeft, x + r, y + r, M_PI, x, y);
    cairo_close_path(m_cr);
}

void Canvas::clip(const Rect& rect, double cornerRadius, RectCorner corners) {
    // cairo_clip intersects with the clip in force and consumes the path, so a clip can only
    // shrink until restore() brings back the wider one.
    addRectPath(rect, cornerRadius, corners);
    cairo_clip(m_cr);
}

void Canvas::applyBlend() {
    switch (m_blendMode) {
    case BlendMode::Normal:
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        break;
    case BlendMode::Clear:
        cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
        break;
    case BlendMode::Copy:
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
        break;
    }
}

void Canvas::strokeLine(Point from, Point to) {
    strokePolyline({from, to});
}

void Canvas::strokePolyline(const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_save(m_cr);
    applyBlend();
    setSource(m_cr, m_stroke);
    cairo_set_line_width(m_cr, m_lineWidth);
    cairo_set_line_cap(m_cr, cairoCap(m_lineCap));
    cairo_set_line_join(m_cr, m_lineCap == LineCap::Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, points[0].x, points[0].y);
    // A single point (or a zero-length segment) still draws a dot with round or square caps.
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(m_cr, points[i].x, points[i].y);
    // A bare move_to strokes nothing, so a lone point gets a segment onto itself.
    if (points.size() == 1) cairo_line_to(m_cr, points[0].x, points[0].y);
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

void Canvas::fillRect(const Rect& rect, double cornerRadius, RectCorner corners) {
    cairo_save(m_cr);
    applyBlend();
    setSource(m_cr, m_fill);
    cairo_new_path(m_cr);
    addRectPath(rect, cornerRadius, corners);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void Canvas::strokeRect(const Rect& rect, double cornerRadius, RectCorner corners) {
    cairo_save(m_cr);
    applyBlend();
    setSource(m_cr, m_stroke);
    cairo_set_line_width(m_cr, m_lineWidth);
    cairo_new_path(m_cr);
    addRectPath(rect, cornerRadius, corners);
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

// Transforms the two edges as distances, which leaves out translation, and takes their lengths, so
// rotation does not distort the result: 50 x 20 points at scale 2, turned by 90 degrees, still
// give 100 x 40.
Size Canvas::devicePixelsOf(const Rect& rect) const {
    double wx = rect.width(), wy = 0, hx = 0, hy = rect.height();
    cairo_user_to_device_distance(m_cr, &wx, &wy);
    cairo_user_to_device_distance(m_cr, &hx, &hy);
    return {std::hypot(wx, wy), std::hypot(hx, hy)};
}

// The image is stamped before its surface is asked for, and not at all when there is nothing to
// draw. A non-null result is a reference the caller releases with cairo_surface_destroy.
cairo_surface_t* Canvas::surfaceToDraw(const Image& image, const Rect& rect) const {
    if (rect.isEmpty() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return nullptr;
    image.markDrawn(devicePixelsOf(rect));
    // nullptr: no surface of its size, or a picture on its way back with nothing to stand in for it.
    return image.surfaceForDrawing();
}

void Canvas::placeSurface(cairo_surface_t* surface, const Rect& rect) {
    // The surface may be a stand-in with fewer pixels than the image: it fills the same rect.
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    // Changes transform and clip, so callers wrap it in cairo_save and cairo_restore. Afterwards
    // one unit is one surface pixel: 50 pixels across a 200 point rect are scaled by 4. The clip
    // keeps padded edges from spreading beyond the rect.
    cairo_translate(m_cr, rect.minX(), rect.minY());
    cairo_scale(m_cr, rect.width() / width, rect.height() / height);
    cairo_rectangle(m_cr, 0, 0, width, height);
    cairo_clip(m_cr);
}

void Canvas::drawImage(const Image& image, const Rect& rect, double alpha) {
    cairo_surface_t* source = surfaceToDraw(image, rect);
    if (!source) return;
    cairo_save(m_cr);
    applyBlend();
    placeSurface(source, rect);
    // Has to follow placeSurface(), because cairo ties a source pattern to the transform in force
    // when it is set.
    cairo_set_source_surface(m_cr, source, 0, 0);
    // Pad so the edges of a scaled image do not fade into transparency.
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(m_cr, std::clamp(alpha, 0.0, 1.0));
    cairo_restore(m_cr);
    cairo_surface_destroy(source);
}

void Canvas::drawImageTinted(const Image& image, const Rect& rect, Color color) {
    cairo_surface_t* shape = surfaceToDraw(image, rect);
    if (!shape) return;
    cairo_save(m_cr);
    applyBlend();
    cairo_set_source_rgba(m_cr, color.red, color.green, color.blue, color.alpha);
    placeSurface(shape, rect);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(shape);
    cairo_pattern_set_extend(mask, CAIRO_EXTEND_PAD);
    // The mask's alpha multiplies the colour's alpha; the image's own colours play no part.
    cairo_mask(m_cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(m_cr);
    cairo_surface_destroy(shape);
}

void Canvas::beginTransparencyLayer(double alpha) {
    // Sends drawing to a temporary group until the matching end. The group sits on cairo's own
    // save stack, so save() and restore() have to balance inside a layer.
    cairo_push_group(m_cr);
    m_layerAlphas.push_back(std::clamp(alpha, 0.0, 1.0));
}

void Canvas::endTransparencyLayer() {
    if (m_layerAlphas.empty()) return;
    cairo_pop_group_to_source(m_cr);
    cairo_save(m_cr);
    // The finished layer goes over the canvas whatever m_blendMode says. Two overlapping opaque
    // shapes in a layer of alpha 0.5 thus show 0.5 where they overlap, not the 0.75 they would
    // reach if drawn separately.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(m_cr, m_layerAlphas.back());
    cairo_restore(m_cr);
    m_layerAlphas.pop_back();
}

std::shared_ptr<Image> Canvas::makeImage() const {
    return Image::fromSurface(m_surface, m_scale);
}

} // namespace platform
