// drawart's pens and words, the glyphs (each drawn into the square (x, y, s) with the current
// source), the plates that carry them and the first-run guides' pictograms.
#include "Paint.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <utility>

namespace drawart {

// Replaces the context's source, which then stays in force for later fills and strokes until
// something sets another. The glyph functions below rely on that: they set their line width but no
// colour, so a caller must pick the source first.
void colour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds the outline to the path without painting it. The four quarter arcs run clockwise on screen
// from the top right corner, and cairo_arc joins each to the last with a straight line, which
// makes the sides. Keep r within half the shorter side, or neighbouring arcs overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The round caps and joins outlast this call, so glyphs that later change only the line width keep
// them.
void pen(cairo_t* cr, Rgb c, double width, double alpha) {
    colour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Strokes at once with the width and source in force. The stroke takes in whatever path is already
// pending and then clears it, so finish any open path first.
void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Words centred on (cx, cy), `size` points high, in the bundle's font; `width` > 0 wraps them.
void words(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c, bool bold,
           double width, double alpha) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFont);
    // The absolute size is in the context's own units, so the text is not scaled by the font map's
    // resolution; PANGO_SCALE converts it to Pango's integer units.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (width > 0) pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // With a wrap width Pango centres the lines inside a box that wide, so the box starts half the
    // width left of cx. Without one the measured text is centred: a logical box 80 wide at offset
    // 0 with cx 100 starts at 60.
    double x = width > 0 ? cx - width / 2 : cx - logical.width / 2.0 - logical.x;
    colour(cr, c, alpha);
    cairo_move_to(cr, x, cy - logical.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    // The layout keeps its own copy of the description, so the two are released separately.
    pango_font_description_free(font);
    g_object_unref(layout);
}

void wifiGlyph(cairo_t* cr, double cx, double cy, double s, double stroke) {
    // Three arcs opening upwards over a dot; (cx, cy) is the dot's centre.
    for (int i = 1; i <= 3; ++i) {
        // Without a fresh sub-path cairo would join the end of one arc to the start of the next.
        // The radii are 0.28, 0.56 and 0.84 of s, so the glyph rises 0.84 s above the dot's
        // centre, plus half the stroke.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.28 * i, -kPi * 3 / 4, -kPi / 4);
    }
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, stroke * 0.9, 0, 2 * kPi);
    cairo_fill(cr);
}

// The width set for the page's outline also serves the four lines of text, since line() sets none
// of its own.
void newsGlyph(cairo_t* cr, double x, double y, double s, double stroke) {
    roundedRect(cr, x + s * 0.12, y + s * 0.14, s * 0.76, s * 0.72, s * 0.08);
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + s * 0.26, y + s * 0.28, s * 0.2, s * 0.18);
    cairo_fill(cr);
    line(cr, x + s * 0.56, y + s * 0.31, x + s * 0.74, y + s * 0.31);
    line(cr, x + s * 0.56, y + s * 0.43, x + s * 0.74, y + s * 0.43);
    line(cr, x + s * 0.26, y + s * 0.57, x + s * 0.74, y + s * 0.57);
    line(cr, x + s * 0.26, y + s * 0.70, x + s * 0.62, y + s * 0.70);
}

void compassGlyph(cairo_t* cr, double x, double y, double s, double stroke) {
    double cx = x + s / 2, cy = y + s / 2;
    cairo_arc(cr, cx, cy, s * 0.38, 0, 2 * kPi);
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    // The needle: a diamond pointing to the upper right, one half filled.
    double a = s * 0.2, b = s * 0.07;
    // The unit vector at -45 degrees points up and right because y grows downwards. (-uy, ux) is
    // perpendicular to it, so a is half the needle's length and b half its breadth.
    double ux = std::cos(-kPi / 4), uy = std::sin(-kPi / 4);
    cairo_move_to(cr, cx + ux * a, cy + uy * a);
    cairo_line_to(cr, cx - uy * b, cy + ux * b);
    cairo_line_to(cr, cx - ux * a, cy - uy * a);
    cairo_line_to(cr, cx + uy * b, cy - ux * b);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Ten corners 36 degrees apart, starting straight up: even ones lie on the outer radius, odd ones
// on the inner. Only the path is built; the caller paints it.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int k = 0; k < 10; ++k) {
        double angle = -kPi / 2 + k * kPi / 5;
        double r = k % 2 == 0 ? outer : inner;
        if (k == 0)
            cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void bubblePath(cairo_t* cr, double x, double y, double w, double h) {
    // A speech bubble with its tail at the lower left.
    roundedRect(cr, x, y, w, h, h * 0.3);
    cairo_move_to(cr, x + w * 0.22, y + h - 1);
    // The tip lies 0.35 h below the box, so callers leave room there: with y 10 and h 20 it
    // reaches 37.
    cairo_line_to(cr, x + w * 0.12, y + h * 1.35);
    cairo_line_to(cr, x + w * 0.45, y + h - 1);
    cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        // The path is not part of the saved state, so each tooth stays where it was added while
        // the rotation is undone. A tooth spans 0.6 r to r and so overlaps the 0.72 r disc; fill
        // the path, as a stroke would show the overlaps.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -r * 0.18, -r * 1.0, r * 0.36, r * 0.4);
        cairo_restore(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
}

void giftGlyph(cairo_t* cr, double x, double y, double s) {
    cairo_rectangle(cr, x + s * 0.22, y + s * 0.42, s * 0.56, s * 0.36);
    cairo_rectangle(cr, x + s * 0.18, y + s * 0.3, s * 0.64, s * 0.12);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + s * 0.41, y + s * 0.24, s * 0.07, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + s * 0.59, y + s * 0.24, s * 0.07, 0, 2 * kPi);
    cairo_stroke(cr);
}

void tick(cairo_t* cr, double x, double y, double s, double stroke) {
    cairo_set_line_width(cr, stroke);
    cairo_move_to(cr, x + s * 0.24, y + s * 0.52);
    cairo_line_to(cr, x + s * 0.43, y + s * 0.7);
    cairo_line_to(cr, x + s * 0.77, y + s * 0.32);
    cairo_stroke(cr);
}

void cross(cairo_t* cr, double cx, double cy, double half, double stroke) {
    cairo_set_line_width(cr, stroke);
    line(cr, cx - half, cy - half, cx + half, cy + half);
    line(cr, cx - half, cy + half, cx + half, cy - half);
}

// A plate of `c` with a white glyph: a rounded tile for every icon of the discover tab and the
// account hub, a disc for the share channels.
Draw plate(Plate shape, Rgb c, Glyph glyph) {
    // The captures are copies because the drawing runs after this function has returned. The
    // height is ignored: the plate is a square or circle w across.
    return [shape, c, glyph](cairo_t* cr, double w, double) {
        if (shape == Plate::Tile)
            roundedRect(cr, 0, 0, w, w, w * 0.24);
        else
            cairo_arc(cr, w / 2, w / 2, w / 2, 0, 2 * kPi);
        colour(cr, c);
        cairo_fill(cr);
        // Set after the plate is filled, so the glyph starts with a white source and a width that
        // scales: 4.2 on a 60-point tile, 3 on a disc.
        pen(cr, kWhite, w * (shape == Plate::Tile ? 0.07 : 0.05));
        glyph(cr, w);
    };
}

Draw tile(Rgb c, Glyph glyph) {
    return plate(Plate::Tile, c, std::move(glyph));
}

Draw disc(Rgb c, Glyph glyph) {
    return plate(Plate::Disc, c, std::move(glyph));
}

Draw tabIcon(bool selected, std::function<void(cairo_t*, double)> glyph) {
    return [selected, glyph](cairo_t* cr, double w, double) {
        // The pen stays 1.8 wide whatever w is; only the colour tells a selected tab from the
        // others.
        pen(cr, selected ? kGreen : kGrey, 1.8);
        glyph(cr, w);
    };
}

void shopPictogram(cairo_t* cr, double cx, double cy, double r) {
    // A shopping bag with a tag of a star.
    cairo_set_line_width(cr, r * 0.08);
    roundedRect(cr, cx - r * 0.45, cy - r * 0.25, r * 0.9, r * 0.75, r * 0.08);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // From pi to 2 pi is the upper half of the circle, so the handle stands on the bag's top edge.
    cairo_arc(cr, cx, cy - r * 0.25, r * 0.22, kPi, 2 * kPi);
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.14, r * 0.2, r * 0.09);
    cairo_fill(cr);
}

} // namespace drawart
