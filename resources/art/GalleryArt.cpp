// The galleries' photos and the winter topic's header.
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace drawart {

namespace {

// Scatters seventy flakes without random numbers, so the same area gets the same snow on each run.
// Both w and h must be above zero, because fmod by zero yields NaN.
void snowfall(cairo_t* cr, double w, double h, double size) {
    colour(cr, kWhite, 0.85);
    for (int k = 0; k < 70; ++k) {
        // The index is multiplied up and wrapped into the area. The squared term breaks up the
        // regular grid that linear steps alone would give. For k = 5 in an area of 160 by 76.5, x
        // is 186.5 - 160 = 26.5 and y is 127.75 - 76.5 = 51.25.
        const double x = std::fmod(k * 37.3, w), y = std::fmod(k * 23.7 + k * k * 0.37, h);
        cairo_arc(cr, x, y, size * (0.6 + (k % 3) * 0.3), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

} // namespace

// A platform seen along its edge: the floor, the yellow line and the track bed; `doors` puts a wall of
// glass platform doors along the edge.
void platformScene(cairo_t* cr, double w, double h, Rgb wall, bool doors) {
    fillGradient(cr, w, h, wall, Rgb{wall.r * 0.8, wall.g * 0.8, wall.b * 0.8});
    colour(cr, rgb(200, 200, 205));
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.62);
    cairo_line_to(cr, w, h * 0.62);
    cairo_line_to(cr, w, h);
    cairo_fill(cr);
    colour(cr, rgb(240, 200, 40));
    cairo_rectangle(cr, 0, h * 0.66, w, h * 0.02);
    cairo_fill(cr);
    if (!doors) return;
    // The pitch is a fixed 26 units, so a wider picture gets more doors: at w = 160 they start at
    // 4, 30, 56, 82, 108 and 134. The glass ends at 0.64 h, just past the floor's far edge and
    // short of the yellow line.
    for (double x = 4; x < w; x += 26) {
        colour(cr, rgb(170, 200, 215), 0.55);
        cairo_rectangle(cr, x, h * 0.2, 22, h * 0.44);
        cairo_fill(cr);
        colour(cr, rgb(90, 95, 105));
        // The beam is as wide as the pitch, so neighbouring beams meet without a break: 2 to 28,
        // then 28 to 54.
        cairo_rectangle(cr, x - 2, h * 0.18, 2, h * 0.46);
        cairo_rectangle(cr, x - 2, h * 0.16, 26, h * 0.04);
        cairo_fill(cr);
    }
}

namespace {

// Snow on a station entrance, the sign for slippery floors at its steps; the left part is open sky.
void snowyEntrance(cairo_t* cr, double w, double h) {
    // Two pictures of different height use this scene, hence positions as fractions of w and h.
    // Later shapes cover earlier ones, so the order runs from the sky to the nearest things.
    fillGradient(cr, w, h, rgb(150, 165, 185), rgb(215, 222, 232));
    colour(cr, kWhite);
    cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
    cairo_fill(cr);
    // The entrance: a canopy on two posts over the steps down.
    colour(cr, rgb(70, 80, 95));
    cairo_rectangle(cr, w * 0.52, h * 0.3, w * 0.4, h * 0.06);
    cairo_rectangle(cr, w * 0.54, h * 0.36, 3, h * 0.46);
    cairo_rectangle(cr, w * 0.89, h * 0.36, 3, h * 0.46);
    cairo_fill(cr);
    colour(cr, kWhite);
    // The snow overlaps the canopy by 0.01 h, so no gap shows between them.
    cairo_rectangle(cr, w * 0.52, h * 0.27, w * 0.4, h * 0.04);
    cairo_fill(cr);
    roundedRect(cr, w * 0.66, h * 0.12, w * 0.12, h * 0.14, 2);
    colour(cr, kGreen);
    cairo_fill(cr);
    words(cr, "M", w * 0.72, h * 0.19, 7, kWhite, true);
    colour(cr, rgb(40, 44, 52));
    cairo_rectangle(cr, w * 0.57, h * 0.5, w * 0.3, h * 0.32);
    cairo_fill(cr);
    // The yellow floor sign.
    cairo_move_to(cr, w * 0.44, h * 0.84);
    cairo_line_to(cr, w * 0.48, h * 0.5);
    cairo_line_to(cr, w * 0.52, h * 0.84);
    cairo_close_path(cr);
    colour(cr, rgb(250, 200, 30));
    cairo_fill(cr);
    words(cr, "!", w * 0.48, h * 0.7, 7, kText, true);
    // Painted last so that flakes pass in front of the entrance and the sign. The reduced height
    // keeps their centres above 0.85 h, near the top of the lying snow.
    snowfall(cr, w, h * 0.85, 0.8);
}

} // namespace

// Appends seven pictures and keeps the entries already in the list; a second call would append
// them again. The drawing code is stored rather than run here, so the lambdas capture by value: a
// reference to `night` would dangle once this function returns.
void galleryPhotos(std::vector<Picture>& all) {
    const Rgb night = rgb(24, 30, 62);
    // Ten at night in the transfer hall: the clock, the lights, the last train coming in.
    all.push_back({"gallery_20015_hall.jpg", 160, 100,
                   [=](cairo_t* cr, double w, double h) {
                       platformScene(cr, w, h, rgb(60, 66, 90), false);
                       colour(cr, rgb(255, 236, 170), 0.9);
                       for (double x = 10; x < w; x += 30) {
                           cairo_rectangle(cr, x, h * 0.06, 18, 2);
                           cairo_fill(cr);
                       }
                       roundedRect(cr, w * 0.36, h * 0.14, w * 0.28, h * 0.16, 2);
                       colour(cr, rgb(20, 20, 24));
                       cairo_fill(cr);
                       words(cr, "22:00 末班车", w / 2, h * 0.22, 6.5, rgb(255, 150, 60), true);
                       // Start and width add up to 1.17 w, so the car runs out past the right
                       // edge. The lamp near its left end has to be drawn after it to stay
                       // visible.
                       trainCar(cr, w * 0.42, h * 0.4, w * 0.75, h * 0.26, rgb(210, 215, 225), kGreen,
                                rgb(255, 225, 140));
                       colour(cr, rgb(255, 250, 210));
                       cairo_arc(cr, w * 0.44, h * 0.6, 2.2, 0, 2 * kPi);
                       cairo_fill(cr);
                       for (double x : {0.1, 0.22, 0.3})
                           person(cr, w * x, h * 0.78, 11, rgb(50, 54, 70));
                   },
                   375});
    // The last train's car: the seats, the dark windows, a few passengers on their way home.
    all.push_back({"gallery_20015_car.jpg", 160, 100,
                   [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(225, 228, 232), rgb(190, 194, 200));
                       // At w = 160 the windows start at 6, 44, 82, 120 and 158; the picture's
                       // edge cuts the last to a sliver, as if the car went on.
                       for (double x = 6; x < w; x += 38) {
                           roundedRect(cr, x, h * 0.14, 30, h * 0.3, 3);
                           colour(cr, night);
                           cairo_fill(cr);
                           colour(cr, rgb(255, 214, 120), 0.8);
                           // Four lights per window, at 3, 10, 17 and 24 from its left side; the
                           // last ends at 28, inside the window's 30.
                           for (double lx = x + 3; lx < x + 28; lx += 7) {
                               cairo_rectangle(cr, lx, h * 0.3, 4, 1.2);
                               cairo_fill(cr);
                           }
                       }
                       colour(cr, rgb(60, 130, 190));
                       cairo_rectangle(cr, 0, h * 0.6, w, h * 0.12);
                       cairo_fill(cr);
                       pen(cr, rgb(170, 170, 175), 1.5);
                       line(cr, 0, h * 0.08, w, h * 0.08);
                       for (double x : {0.18, 0.62})
                           person(cr, w * x, h * 0.6, 12, rgb(70, 70, 90));
                       person(cr, w * 0.85, h * 0.52, 15, rgb(110, 60, 60));
                       colour(cr, rgb(150, 150, 155));
                       // The floor follows the passengers and covers whatever part of them reaches
                       // below 0.8 h.
                       cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
                       cairo_fill(cr);
                   },
                   375});
    // A new station's concourse: bright, wide, the gates in a row under the line's sign.
    all.push_back({"gallery_20016_hall.jpg", 160, 100,
                   [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(248, 249, 250), rgb(220, 224, 228));
                       colour(cr, kWhite);
                       for (double x = 8; x < w; x += 36) {
                           cairo_rectangle(cr, x, h * 0.05, 24, 3);
                           cairo_fill(cr);
                       }
                       lineSign(cr, w * 0.32, h * 0.16, w * 0.36, h * 0.13, "2号线 进站", 7);
                       colour(cr, rgb(200, 204, 210));
                       cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
                       cairo_fill(cr);
                       for (int k = 0; k < 6; ++k) {
                           // At w = 160 the six gates start at 19.2 to 131.2 and end by 139.2,
                           // clear of the pillars painted later at 3 to 13 and 147 to 157.
                           const double x = w * 0.12 + k * w * 0.14;
                           roundedRect(cr, x, h * 0.46, 8, h * 0.22, 1.5);
                           colour(cr, rgb(150, 155, 165));
                           cairo_fill(cr);
                           colour(cr, kGreen);
                           cairo_rectangle(cr, x + 2, h * 0.5, 4, 2);
                           cairo_fill(cr);
                       }
                       for (double x : {0.05, 0.95}) {
                           colour(cr, rgb(235, 236, 238));
                           cairo_rectangle(cr, w * x - 5, 0, 10, h * 0.7);
                           cairo_fill(cr);
                       }
                   },
                   375});
    all.push_back({"gallery_20016_platform.jpg", 160, 100,
                   [=](cairo_t* cr, double w, double h) {
                       platformScene(cr, w, h, rgb(236, 238, 242), true);
                       words(cr, "全高安全门", w * 0.8, h * 0.1, 6, kText, true);
                   },
                   375});
    // A mosaic mural in a transfer passage: a river, the sun and the city, in tiles.
    all.push_back({"gallery_20017_mural.jpg", 160, 100,
                   [=](cairo_t* cr, double w, double h) {
                       colour(cr, rgb(210, 205, 195));
                       cairo_paint(cr);
                       const double tile = 4;
                       for (double y = h * 0.1; y < h * 0.78; y += tile)
                           for (double x = w * 0.06; x < w * 0.94; x += tile) {
                               // Position as a share of the mural's width and height, so the motif
                               // below does not depend on the picture's size.
                               const double u = (x - w * 0.06) / (w * 0.88), v = (y - h * 0.1) / (h * 0.68);
                               Rgb c = rgb(120, 180, 230);
                               // The first match wins, so the river hides the foot of the city.
                               // The factor 3 allows for the mural being wider than tall: at 160
                               // by 100 the sun reaches about 11.5 units sideways and 9.6 up or
                               // down. The water's edge waves between v = 0.70 and 0.80. Towers
                               // fill the first 60% of each seventh of the width: at u = 0.3 one
                               // rises to about v = 0.50, while u = 0.4 falls in a gap.
                               if ((u - 0.7) * (u - 0.7) * 3 + (v - 0.25) * (v - 0.25) < 0.02)
                                   c = rgb(250, 190, 60);
                               else if (v > 0.75 + 0.05 * std::sin(u * 18))
                                   c = rgb(40, 110, 170);
                               else if (v > 0.45 && std::fmod(u * 7, 1.0) < 0.6 &&
                                        v > 0.75 - 0.25 * std::fmod(u * 3.3, 1.0))
                                   c = rgb(90, 90, 110);
                               // Brightens the tile by 0 to just under 0.1, worked out from its
                               // position so that it repeats on each run. At x = 9.6, y = 10 it is
                               // 194.8 mod 10, over 100, so 0.048. The cap at 1 matters for strong
                               // channels such as the sun's red.
                               const double jitter = std::fmod(x * 13 + y * 7, 10) / 100;
                               colour(cr, Rgb{std::min(1.0, c.r + jitter), std::min(1.0, c.g + jitter),
                                              std::min(1.0, c.b + jitter)});
                               cairo_rectangle(cr, x, y, tile - 0.6, tile - 0.6);
                               cairo_fill(cr);
                           }
                       colour(cr, rgb(160, 160, 165));
                       cairo_rectangle(cr, 0, h * 0.84, w, h * 0.16);
                       cairo_fill(cr);
                       person(cr, w * 0.22, h * 0.86, 13, rgb(60, 60, 80));
                   },
                   375});
    // The winter topic's header, and the photo of its stories on snow and slippery floors.
    all.push_back({"news_snow.jpg", 160, 90, snowyEntrance, 375});
    all.push_back({"topic_30001.jpg", 160, 70,
                   [=](cairo_t* cr, double w, double h) {
                       // The captions follow the scene so that no flake covers them.
                       snowyEntrance(cr, w, h);
                       words(cr, "冬季出行安全指南", w * 0.25, h * 0.36, 9, kWhite, true);
                       words(cr, "防滑 防寒 看资讯", w * 0.25, h * 0.58, 6.5, kWhite);
                   },
                   375});
}

} // namespace drawart
