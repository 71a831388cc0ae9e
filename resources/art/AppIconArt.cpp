// The recommended apps' icons: each app its own, a white picture of what it does on a tile.
#include "Paint.h"

#include <cmath>

namespace drawart {

// The new sub-path stops cairo from drawing a line from the current point to the start of the
// circle. It doesn't empty the path, though: anything the caller has left unstroked is stroked
// here too, so call it with no path pending. Width and colour are whatever the context holds.
void wheel(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
}

namespace {

// Coordinates are fractions of the side s, with y growing downwards. At s = 100 the wheels have
// radius 15 about (28, 62) and (72, 62), and the frame reuses those two points so that it meets
// the hubs.
void bicycleGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.055);
    wheel(cr, s * 0.28, s * 0.62, s * 0.15);
    wheel(cr, s * 0.72, s * 0.62, s * 0.15);
    cairo_move_to(cr, s * 0.28, s * 0.62);
    cairo_line_to(cr, s * 0.42, s * 0.38);
    cairo_line_to(cr, s * 0.64, s * 0.38);
    cairo_line_to(cr, s * 0.72, s * 0.62);
    // Each move starts a separate piece of the same path, so the second half of the frame, the
    // saddle and the handlebar are all drawn by the one stroke at the end.
    cairo_move_to(cr, s * 0.28, s * 0.62);
    cairo_line_to(cr, s * 0.5, s * 0.62);
    cairo_line_to(cr, s * 0.64, s * 0.38);
    cairo_move_to(cr, s * 0.42, s * 0.38);
    cairo_line_to(cr, s * 0.39, s * 0.3);
    cairo_move_to(cr, s * 0.34, s * 0.3);
    cairo_line_to(cr, s * 0.45, s * 0.3);
    cairo_move_to(cr, s * 0.64, s * 0.38);
    cairo_line_to(cr, s * 0.62, s * 0.28);
    cairo_line_to(cr, s * 0.7, s * 0.28);
    cairo_stroke(cr);
}

void carGlyph(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.2, s * 0.6);
    cairo_line_to(cr, s * 0.2, s * 0.48);
    cairo_line_to(cr, s * 0.32, s * 0.32);
    cairo_line_to(cr, s * 0.68, s * 0.32);
    cairo_line_to(cr, s * 0.8, s * 0.48);
    cairo_line_to(cr, s * 0.8, s * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The wheels reach from 0.57 to 0.71 of s, so their tops overlap the body, whose lower edge is
    // at 0.6, and all merge into one silhouette.
    cairo_arc(cr, s * 0.32, s * 0.64, s * 0.07, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s * 0.68, s * 0.64, s * 0.07, 0, 2 * kPi);
    cairo_fill(cr);
}

// The windscreen and lamps are not holes but shapes painted over the body, so `tile` has to be the
// colour the icon's tile is given in the table.
void busGlyph(cairo_t* cr, double s, Rgb tile) {
    roundedRect(cr, s * 0.26, s * 0.2, s * 0.48, s * 0.52, s * 0.08);
    cairo_fill(cr);
    colour(cr, tile);
    cairo_rectangle(cr, s * 0.32, s * 0.3, s * 0.36, s * 0.18);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.36, s * 0.6, s * 0.035, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s * 0.64, s * 0.6, s * 0.035, 0, 2 * kPi);
    cairo_fill(cr);
    // Back to white for the wheels, which start at 0.72, just where the body ends (0.2 + 0.52).
    colour(cr, kWhite);
    cairo_rectangle(cr, s * 0.3, s * 0.72, s * 0.08, s * 0.08);
    cairo_rectangle(cr, s * 0.62, s * 0.72, s * 0.08, s * 0.08);
    cairo_fill(cr);
}

// The plane is laid out nose up around the origin. Moving the origin to the centre before turning
// makes it turn about the middle of the tile; the turn is 45 degrees clockwise, so the nose ends
// at the upper right. The save and restore keep both changes from whatever is drawn next.
void planeGlyph(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, kPi / 4);
    roundedRect(cr, -s * 0.05, -s * 0.34, s * 0.1, s * 0.66, s * 0.05);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -s * 0.08);
    cairo_line_to(cr, s * 0.3, s * 0.06);
    cairo_line_to(cr, -s * 0.3, s * 0.06);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, s * 0.2);
    cairo_line_to(cr, s * 0.13, s * 0.3);
    cairo_line_to(cr, -s * 0.13, s * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bulletTrainGlyph(cairo_t* cr, double s) {
    // The long nose of a high-speed train, going right.
    cairo_move_to(cr, s * 0.14, s * 0.36);
    cairo_line_to(cr, s * 0.56, s * 0.36);
    // The curve leaves the roof level, since its first control point is also at 0.36, and bends
    // down to the floor line at 0.62.
    cairo_curve_to(cr, s * 0.76, s * 0.36, s * 0.86, s * 0.5, s * 0.88, s * 0.62);
    cairo_line_to(cr, s * 0.14, s * 0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.04);
    line(cr, s * 0.14, s * 0.74, s * 0.86, s * 0.74);
}

void sunCloudGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.05);
    // Eight rays, 45 degrees apart, run from 0.17 to 0.23 of s from the sun's centre, clear of the
    // disc's radius of 0.12. For k = 1 the ray goes from about (0.52, 0.50) to (0.56, 0.54), which
    // the cloud then covers.
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        line(cr, s * 0.4 + s * 0.17 * std::cos(a), s * 0.38 + s * 0.17 * std::sin(a),
             s * 0.4 + s * 0.23 * std::cos(a), s * 0.38 + s * 0.23 * std::sin(a));
    }
    cairo_arc(cr, s * 0.4, s * 0.38, s * 0.12, 0, 2 * kPi);
    cairo_fill(cr);
    // The three arcs have no new sub-path between them on purpose: cairo joins each to the next
    // with a straight line, giving one outline. It runs from the bottom of the left lobe over the
    // top to the bottom of the right one, and closing it draws the base.
    cairo_arc(cr, s * 0.5, s * 0.62, s * 0.12, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, s * 0.62, s * 0.52, s * 0.13, kPi, 2 * kPi);
    // The end angle is smaller than the start, so cairo adds a full turn to it and the arc passes
    // through the right-hand side.
    cairo_arc(cr, s * 0.72, s * 0.62, s * 0.1, 3 * kPi / 2, kPi / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void pinGlyph(cairo_t* cr, double s, Rgb tile) {
    // A map pin with a fork and spoon inside: food nearby.
    cairo_move_to(cr, s * 0.5, s * 0.84);
    cairo_curve_to(cr, s * 0.28, s * 0.6, s * 0.22, s * 0.5, s * 0.22, s * 0.42);
    // The half circle starts at x = 0.5 - 0.28 = 0.22, where the left curve ended, and stops at
    // 0.78, where the mirrored curve takes over. A change of radius or centre has to be made in
    // both curves too.
    cairo_arc(cr, s * 0.5, s * 0.42, s * 0.28, kPi, 2 * kPi);
    cairo_curve_to(cr, s * 0.78, s * 0.5, s * 0.72, s * 0.6, s * 0.5, s * 0.84);
    cairo_fill(cr);
    pen(cr, tile, s * 0.04);
    line(cr, s * 0.42, s * 0.28, s * 0.42, s * 0.56);
    line(cr, s * 0.58, s * 0.28, s * 0.58, s * 0.56);
    line(cr, s * 0.38, s * 0.28, s * 0.38, s * 0.38);
    line(cr, s * 0.46, s * 0.28, s * 0.46, s * 0.38);
}

// The card is centred on the tile (0.18 + 0.64 / 2 = 0.5), so text placed at s / 2 falls in its
// middle.
void ticketGlyph(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.18, s * 0.32, s * 0.64, s * 0.36, s * 0.05);
    cairo_fill(cr);
}

void candyGlyph(cairo_t* cr, double s) {
    const Rgb sweets[] = {rgb(255, 230, 90), kWhite, rgb(120, 230, 255)};
    // Each sweet is filled before the next colour is set, as a fill uses the colour current at
    // that moment. The centres are (0.28, 0.6), (0.5, 0.4) and (0.72, 0.6).
    for (int k = 0; k < 3; ++k) {
        colour(cr, sweets[k]);
        cairo_arc(cr, s * (0.28 + k * 0.22), s * (k == 1 ? 0.4 : 0.6), s * 0.12, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void sudokuGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.03);
    cairo_rectangle(cr, s * 0.2, s * 0.2, s * 0.6, s * 0.6);
    cairo_stroke(cr);
    // Lines at 0.4 and 0.6 cut the box into nine cells of side 0.2, so the digits at 0.3, 0.5 and
    // 0.7 sit at the centres of the diagonal cells.
    for (double t : {0.4, 0.6}) {
        line(cr, s * t, s * 0.2, s * t, s * 0.8);
        line(cr, s * 0.2, s * t, s * 0.8, s * t);
    }
    words(cr, "9", s * 0.3, s * 0.3, s * 0.14, kWhite, true);
    words(cr, "5", s * 0.5, s * 0.5, s * 0.14, kWhite, true);
    words(cr, "1", s * 0.7, s * 0.7, s * 0.14, kWhite, true);
}

void snakeGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.1);
    cairo_move_to(cr, s * 0.22, s * 0.7);
    cairo_line_to(cr, s * 0.52, s * 0.7);
    cairo_line_to(cr, s * 0.52, s * 0.46);
    cairo_line_to(cr, s * 0.3, s * 0.46);
    cairo_line_to(cr, s * 0.3, s * 0.26);
    cairo_line_to(cr, s * 0.7, s * 0.26);
    // Stroked before the dot is added; otherwise the arc would be joined to the snake's end by a
    // line.
    cairo_stroke(cr);
    cairo_arc(cr, s * 0.72, s * 0.6, s * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
}

void pulseGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.06);
    cairo_move_to(cr, s * 0.16, s * 0.54);
    cairo_line_to(cr, s * 0.34, s * 0.54);
    cairo_line_to(cr, s * 0.42, s * 0.3);
    cairo_line_to(cr, s * 0.54, s * 0.72);
    cairo_line_to(cr, s * 0.62, s * 0.48);
    cairo_line_to(cr, s * 0.84, s * 0.48);
    cairo_stroke(cr);
}

// The lambda copies the pointer, not the characters, so `text` must outlive the glyph; the callers
// here pass string literals.
Glyph letters(const char* text, double size) {
    return [=](cairo_t* cr, double s) { words(cr, text, s / 2, s / 2, s * size, kWhite, true); };
}

} // namespace

void appIcons(std::vector<Picture>& all) {
    auto trainFront = [](cairo_t* cr, double s) {
        roundedRect(cr, s * 0.28, s * 0.18, s * 0.44, s * 0.56, s * 0.12);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.05);
        line(cr, s * 0.34, s * 0.74, s * 0.26, s * 0.84);
        line(cr, s * 0.66, s * 0.74, s * 0.74, s * 0.84);
    };
    // A glyph that paints details in its tile's colour repeats that colour in its own row, so the
    // two values must be changed together.
    const struct {
        const char* id;
        Rgb c;
        Glyph glyph;
    } apps[] = {
        {"3001", kGreen,
         [](cairo_t* cr, double s) {
             trainCar(cr, s * 0.16, s * 0.34, s * 0.68, s * 0.3, kWhite, kDarkGreen, kGreen);
         }},
        {"3002", kOrange, [](cairo_t* cr, double s) { book(cr, s / 2, s / 2, s * 0.6, kWhite); }},
        {"3003", kPurple, [](cairo_t* cr, double s) { note(cr, s * 0.34, s * 0.22, s * 0.5, kWhite); }},
        {"3004", kRed, [](cairo_t* cr, double s) { pinGlyph(cr, s, kRed); }},
        {"3005", rgb(60, 160, 230), sunCloudGlyph},
        {"3006", kTeal, [](cairo_t* cr, double s) { newsGlyph(cr, s * 0.15, s * 0.15, s * 0.7, s * 0.05); }},
        {"3007", kBlue, letters("P", 0.5)},
        {"3008", rgb(200, 60, 80),
         [](cairo_t* cr, double s) {
             ticketGlyph(cr, s);
             words(cr, "影", s / 2, s / 2, s * 0.22, rgb(200, 60, 80), true);
         }},
        {"3009", rgb(80, 110, 200), letters("ABC", 0.24)},
        {"3010", rgb(240, 110, 150), candyGlyph},
        {"3011", rgb(250, 170, 40), letters("¥", 0.46)},
        {"3012", rgb(250, 90, 60), pulseGlyph},
        {"3101", kDarkGreen,
         [=](cairo_t* cr, double s) {
             // The front goes first, in the colour already set, and the window is then painted
             // over it in the tile's colour. `trainFront` is captured by copy, so the glyph
             // doesn't depend on this function's locals.
             trainFront(cr, s);
             colour(cr, kDarkGreen);
             cairo_rectangle(cr, s * 0.34, s * 0.26, s * 0.32, s * 0.18);
             cairo_fill(cr);
         }},
        {"3102", rgb(250, 160, 30), carGlyph},
        {"3103", rgb(30, 170, 120), bicycleGlyph},
        {"3104", rgb(60, 100, 200), bulletTrainGlyph},
        {"3105", rgb(40, 150, 230), planeGlyph},
        {"3106", rgb(40, 170, 90), [](cairo_t* cr, double s) { busGlyph(cr, s, rgb(40, 170, 90)); }},
        {"3202", rgb(90, 90, 110), sudokuGlyph},
        {"3203", rgb(130, 90, 220),
         [](cairo_t* cr, double s) {
             // Tiles 0.2 wide start at 0.16, 0.40 and 0.64, the middle one 0.08 lower; each letter
             // is placed 0.1 further in both directions, at its tile's centre.
             for (int k = 0; k < 3; ++k) {
                 roundedRect(cr, s * (0.16 + k * 0.24), s * (0.36 + (k % 2) * 0.08), s * 0.2, s * 0.2,
                             s * 0.04);
                 cairo_fill(cr);
                 words(cr, std::string(1, char('A' + k)), s * (0.26 + k * 0.24), s * (0.46 + (k % 2) * 0.08),
                       s * 0.13, rgb(130, 90, 220), true);
                 // The letter was drawn in the tile's colour, so white is set again for the next
                 // square.
                 colour(cr, kWhite);
             }
         }},
        {"3204", rgb(70, 180, 70), snakeGlyph},
        {"3205", rgb(190, 60, 40),
         [](cairo_t* cr, double s) {
             cairo_set_line_width(cr, s * 0.04);
             wheel(cr, s / 2, s / 2, s * 0.28);
             words(cr, "帅", s / 2, s / 2, s * 0.3, kWhite, true);
         }},
    };
    // Pictures are appended, and whatever `all` already holds stays. The id becomes the file name:
    // "3001" gives "app_3001.png".
    for (const auto& app : apps)
        all.push_back({std::string("app_") + app.id + ".png", 28.5, 28.5, tile(app.c, app.glyph), 60});
}

} // namespace drawart
