// What the peer's pictures are made of: gradients, the lines' signs, trains, the skyline, people,
// cups, books, notes, and the adverts and banners of its web site.
#include "Paint.h"

#include <algorithm>
#include <iterator>

namespace drawart {

void fillGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// A sign of the line in its green, the words centred on it.
void lineSign(cairo_t* cr, double x, double y, double w, double h, const char* text, double size) {
    roundedRect(cr, x, y, w, h, std::min(3.0, h / 4));
    colour(cr, kGreen);
    cairo_fill(cr);
    words(cr, text, x + w / 2, y + h / 2, size, kWhite, true);
}

// A metro car seen from the side, (x, y) its top left: a body in `body` with a band of the line's
// colour, a row of windows (lit at night), two doors and the wheels.
void trainCar(cairo_t* cr, double x, double y, double w, double h, Rgb body, Rgb band, Rgb window) {
    roundedRect(cr, x, y, w, h, h * 0.16);
    colour(cr, body);
    cairo_fill(cr);
    colour(cr, band);
    cairo_rectangle(cr, x, y + h * 0.66, w, h * 0.1);
    cairo_fill(cr);
    const double doorW = w * 0.09;
    for (double at : {0.22, 0.69}) {
        colour(cr, rgb(120, 130, 140));
        cairo_rectangle(cr, x + w * at, y + h * 0.14, doorW, h * 0.78);
        cairo_fill(cr);
        colour(cr, window);
        cairo_rectangle(cr, x + w * at + doorW * 0.15, y + h * 0.2, doorW * 0.7, h * 0.3);
        cairo_fill(cr);
    }
    colour(cr, window);
    for (double at : {0.04, 0.36, 0.5, 0.83})
        if (x + w * at + w * 0.11 <= x + w) {
            roundedRect(cr, x + w * at, y + h * 0.18, w * 0.11, h * 0.34, 1.5);
            cairo_fill(cr);
        }
    colour(cr, rgb(50, 50, 55));
    for (double at : {0.12, 0.26, 0.74, 0.88}) {
        cairo_arc(cr, x + w * at, y + h, h * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Blocks of a city against the sky, their windows lit when `night`.
void skyline(cairo_t* cr, double w, double base, double height, bool night) {
    const double blocks[][2] = {{0.0, 0.55}, {0.1, 0.8},  {0.19, 0.45}, {0.27, 1.0},  {0.36, 0.62},
                                {0.47, 0.9}, {0.57, 0.5}, {0.66, 0.75}, {0.77, 0.58}, {0.86, 0.95}};
    for (size_t i = 0; i < std::size(blocks); ++i) {
        const double x = blocks[i][0] * w, bw = w * 0.095, bh = blocks[i][1] * height;
        colour(cr, night ? rgb(30, 36, 60) : rgb(150, 170, 190));
        cairo_rectangle(cr, x, base - bh, bw, bh);
        cairo_fill(cr);
        colour(cr, night ? rgb(255, 214, 120) : rgb(210, 225, 235), night ? 0.9 : 1.0);
        for (double wy = base - bh + 4; wy < base - 4; wy += 6)
            for (double wx = x + 2; wx < x + bw - 3; wx += 4.5)
                if ((int(wx * 7 + wy * 3 + double(i)) % 5) != 0) {
                    cairo_rectangle(cr, wx, wy, 2, 2.5);
                    cairo_fill(cr);
                }
    }
}

// A person's head and shoulders, in white, centred on (cx, cy) within radius r.
void person(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    colour(cr, c, alpha);
    cairo_arc(cr, cx, cy - r * 0.28, r * 0.36, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + r * 0.72, r * 0.68, kPi, 2 * kPi);
    cairo_fill(cr);
}

// A hot cup with steam, (cx, cy) the middle of its rim, s its width.
void cup(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    colour(cr, c);
    cairo_move_to(cr, cx - s / 2, cy);
    cairo_line_to(cr, cx + s / 2, cy);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.9);
    cairo_line_to(cr, cx - s * 0.38, cy + s * 0.9);
    cairo_close_path(cr);
    cairo_fill(cr);
    pen(cr, c, s * 0.08);
    cairo_arc(cr, cx + s * 0.5, cy + s * 0.32, s * 0.17, -kPi / 2, kPi / 2);
    cairo_stroke(cr);
    pen(cr, c, s * 0.05, 0.8);
    for (double dx : {-0.2, 0.0, 0.2}) {
        cairo_move_to(cr, cx + s * dx, cy - s * 0.12);
        cairo_curve_to(cr, cx + s * (dx - 0.1), cy - s * 0.28, cx + s * (dx + 0.1), cy - s * 0.4, cx + s * dx,
                       cy - s * 0.56);
        cairo_stroke(cr);
    }
}

// An ellipse's path centred on (cx, cy) with half-axes rx and ry.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// A note of music.
void note(cairo_t* cr, double x, double y, double s, Rgb c) {
    colour(cr, c);
    ellipse(cr, x, y + s * 0.8, s * 0.16 * 1.3, s * 0.16);
    cairo_fill(cr);
    pen(cr, c, s * 0.07);
    line(cr, x + s * 0.19, y + s * 0.8, x + s * 0.19, y);
    line(cr, x + s * 0.19, y, x + s * 0.48, y + s * 0.16);
}

// An open book.
void book(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    colour(cr, c);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy - s * 0.28);
        cairo_curve_to(cr, cx + side * s * 0.2, cy - s * 0.38, cx + side * s * 0.4, cy - s * 0.36,
                       cx + side * s * 0.5, cy - s * 0.3);
        cairo_line_to(cr, cx + side * s * 0.5, cy + s * 0.3);
        cairo_curve_to(cr, cx + side * s * 0.4, cy + s * 0.24, cx + side * s * 0.2, cy + s * 0.26, cx,
                       cy + s * 0.36);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// A full-screen advert: a colour field, a picture in the upper half, a headline, a line and the
// small print at the foot.
Draw advert(Rgb top, Rgb bottom, std::function<void(cairo_t*, double, double)> picture, const char* headline,
            const char* line2, const char* foot) {
    return [=](cairo_t* cr, double w, double h) {
        fillGradient(cr, w, h, top, bottom);
        colour(cr, kWhite, 0.14);
        cairo_arc(cr, w / 2, h * 0.34, w * 0.32, 0, 2 * kPi);
        cairo_fill(cr);
        picture(cr, w / 2, h * 0.34);
        words(cr, headline, w / 2, h * 0.62, 22, kWhite, true, w - 16);
        words(cr, line2, w / 2, h * 0.62 + 28, 12, kWhite, true, w - 16);
        words(cr, foot, w / 2, h * 0.88, 9, kWhite, false, w - 16, 0.9);
    };
}

// A banner across a page: a colour field, a picture on the left, words beside it.
Draw banner(Rgb top, Rgb bottom, std::function<void(cairo_t*, double, double, double)> picture,
            const char* text, const char* small) {
    return [=](cairo_t* cr, double w, double h) {
        fillGradient(cr, w, h, top, bottom);
        picture(cr, h * 0.62, h / 2, h * 0.7);
        // The words fill the room right of the picture, as large as the band and their length allow, clear
        // of the corner where a close button may lie over the banner.
        const double left = h * 1.3, room = w - left - 14;
        auto fitting = [&](const char* t, double largest) {
            double characters = 0;
            for (const char* c = t; *c; ++c)
                if ((*c & 0xC0) != 0x80) characters += (*c & 0x80) ? 1.0 : 0.55;
            return std::min(largest, room / std::max(1.0, characters));
        };
        const double cx = left + room / 2;
        if (!small[0]) {
            words(cr, text, cx, h / 2, fitting(text, h * 0.42), kWhite, true);
            return;
        }
        words(cr, text, cx, h * 0.37, fitting(text, h * 0.34), kWhite, true);
        words(cr, small, cx, h * 0.72, fitting(small, h * 0.2), kWhite, false, 0, 0.9);
    };
}

// A phone's screen as a passenger captured it for feedback: the app's bar, and what it showed.
Draw screenshot(bool wifiPage) {
    return [=](cairo_t* cr, double w, double h) {
        colour(cr, rgb(248, 248, 248));
        cairo_paint(cr);
        colour(cr, wifiPage ? kGreen : rgb(247, 247, 247));
        cairo_rectangle(cr, 0, 0, w, 22);
        cairo_fill(cr);
        words(cr, wifiPage ? "上网" : "资讯", w / 2, 12, 8, wifiPage ? kWhite : kText, true);
        if (wifiPage) {
            // The Wi-Fi page with one bar of signal and a red ring round it where it drops.
            colour(cr, kGreen, 0.12);
            cairo_arc(cr, w / 2, h * 0.42, w * 0.3, 0, 2 * kPi);
            cairo_fill(cr);
            pen(cr, kGreen, 3);
            wifiGlyph(cr, w / 2, h * 0.48, w * 0.4, 3);
            pen(cr, kLightGrey, 3);
            for (int i = 2; i <= 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, w / 2, h * 0.48, w * 0.4 * 0.28 * i, -kPi * 3 / 4, -kPi / 4);
            }
            cairo_stroke(cr);
            words(cr, "网络连接中断", w / 2, h * 0.72, 9, kText);
            pen(cr, kRed, 1.6);
            cairo_new_path(cr);
            cairo_arc(cr, w / 2, h * 0.42, w * 0.34, 0, 2 * kPi);
            cairo_stroke(cr);
        } else {
            for (int row = 0; row < 5; ++row) {
                double y = 30 + row * 24;
                colour(cr, rgb(200, 210, 220));
                cairo_rectangle(cr, 6, y, 26, 18);
                cairo_fill(cr);
                colour(cr, rgb(120, 120, 120));
                cairo_rectangle(cr, 38, y + 2, w - 46, 4);
                cairo_rectangle(cr, 38, y + 10, (w - 46) * 0.6, 3);
                cairo_fill(cr);
            }
        }
        colour(cr, rgb(247, 247, 247));
        cairo_rectangle(cr, 0, h - 18, w, 18);
        cairo_fill(cr);
    };
}

} // namespace drawart
