// The news stories' pictures: a station scene per subject, the moving walkway's, and the figures of
// the city (trees, flats, a singer, stalls, lanterns) the channels' stories share.
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace drawart {

// A story's picture inside a station: a wall in `wall` with the floor below, a green sign that names
// the story's subject, and its pictogram drawn by `subject` into the lower part (w, h the picture's).
Draw stationStory(Rgb wall, const char* sign, std::function<void(cairo_t*, double, double)> subject) {
    return [=](cairo_t* cr, double w, double h) {
        fillGradient(cr, w, h, wall, Rgb{wall.r * 0.86, wall.g * 0.86, wall.b * 0.86});
        colour(cr, rgb(196, 198, 204));
        cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
        cairo_fill(cr);
        const double signW = w * 0.5; // room for five characters
        lineSign(cr, (w - signW) / 2, h * 0.07, signW, h * 0.2, sign, 11);
        subject(cr, w, h);
    };
}

namespace {

// A square code to scan, `s` across, (x, y) its top left: a white field, three ringed corners and a
// scatter of dark cells between them.
void scanCode(cairo_t* cr, double x, double y, double s) {
    colour(cr, kWhite);
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.08, s * 1.16, s * 1.16);
    cairo_fill(cr);
    const double cell = s / 7;
    colour(cr, kText);
    for (auto [cx, cy] : {std::pair{0, 0}, std::pair{4, 0}, std::pair{0, 4}}) {
        cairo_rectangle(cr, x + cx * cell, y + cy * cell, 3 * cell, 3 * cell);
        cairo_rectangle(cr, x + (cx + 2.5) * cell, y + (cy + 0.5) * cell, -2 * cell, 2 * cell);
        cairo_rectangle(cr, x + (cx + 1) * cell, y + (cy + 1) * cell, cell, cell);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const bool corner = (row < 3 || row > 3) && (col < 3 || col > 3) && !(row > 3 && col > 3);
            if (!corner && (row * 3 + col * 5) % 4 != 1)
                cairo_rectangle(cr, x + col * cell, y + row * cell, cell, cell);
        }
    cairo_fill(cr);
}

} // namespace

void storyPictures(std::vector<Picture>& all) {
    const Rgb hall = rgb(232, 236, 240);
    // A parent with a child at the door of the new nursing room.
    all.push_back({"news_nursery.jpg", 160, 90,
                   stationStory(rgb(252, 232, 236), "母婴室", [](cairo_t* cr, double w, double h) {
                       roundedRect(cr, w * 0.6, h * 0.34, w * 0.22, h * 0.46, 2);
                       colour(cr, rgb(240, 150, 170));
                       cairo_fill(cr);
                       person(cr, w * 0.34, h * 0.58, 16, kPink);
                       person(cr, w * 0.46, h * 0.7, 9, rgb(250, 170, 90));
                   })});
    // Shelves of books and one open on the reading table.
    all.push_back({"news_books.jpg", 160, 90,
                   stationStory(rgb(244, 232, 210), "图书角", [](cairo_t* cr, double w, double h) {
                       const Rgb spines[] = {kBlue, kRed, kOrange, kTeal, kPurple, kGreen, rgb(120, 90, 60)};
                       for (int shelf = 0; shelf < 2; ++shelf) {
                           const double y = h * (0.36 + shelf * 0.2);
                           colour(cr, rgb(150, 110, 70));
                           cairo_rectangle(cr, w * 0.08, y + h * 0.16, w * 0.5, 2);
                           cairo_fill(cr);
                           for (int i = 0; i < 11; ++i) {
                               colour(cr, spines[(i + shelf * 3) % 7]);
                               cairo_rectangle(cr, w * 0.09 + i * w * 0.044, y + (i % 3) * 1.2, w * 0.036,
                                               h * 0.16 - (i % 3) * 1.2);
                               cairo_fill(cr);
                           }
                       }
                       book(cr, w * 0.78, h * 0.62, 30, kWhite);
                   })});
    // A phone with a code held to the gate's reader.
    all.push_back(
        {"news_qrcode.jpg", 160, 90, stationStory(hall, "扫码进站", [](cairo_t* cr, double w, double h) {
             colour(cr, rgb(150, 156, 166));
             cairo_rectangle(cr, w * 0.12, h * 0.46, w * 0.3, h * 0.34);
             cairo_fill(cr);
             colour(cr, kGreen);
             cairo_rectangle(cr, w * 0.16, h * 0.5, w * 0.1, h * 0.06);
             cairo_fill(cr);
             roundedRect(cr, w * 0.56, h * 0.32, w * 0.22, h * 0.56, 3);
             colour(cr, kText);
             cairo_fill(cr);
             scanCode(cr, w * 0.585, h * 0.42, w * 0.17);
         })});
    // Cups of hot water steaming on the counter of the hall's hot-water point.
    all.push_back({"news_hotwater.jpg", 160, 90,
                   stationStory(rgb(250, 236, 220), "热水点", [](cairo_t* cr, double w, double h) {
                       colour(cr, rgb(190, 130, 80));
                       cairo_rectangle(cr, w * 0.1, h * 0.72, w * 0.8, h * 0.08);
                       cairo_fill(cr);
                       const Rgb cups[] = {kOrange, kRed, kTeal};
                       for (int i = 0; i < 3; ++i)
                           cup(cr, w * (0.3 + i * 0.2), h * 0.5, 18, cups[i]);
                   })});
    // The lift with the sign for wheelchairs beside its doors.
    all.push_back(
        {"news_access.jpg", 160, 90, stationStory(hall, "无障碍电梯", [](cairo_t* cr, double w, double h) {
             colour(cr, rgb(170, 178, 188));
             cairo_rectangle(cr, w * 0.2, h * 0.34, w * 0.36, h * 0.46);
             cairo_fill(cr);
             pen(cr, rgb(120, 126, 136), 1);
             line(cr, w * 0.38, h * 0.34, w * 0.38, h * 0.8);
             roundedRect(cr, w * 0.64, h * 0.4, w * 0.18, w * 0.18, 3);
             colour(cr, kBlue);
             cairo_fill(cr);
             const double cx = w * 0.73, cy = h * 0.4 + w * 0.09;
             pen(cr, kWhite, 1.6);
             cairo_arc(cr, cx - 1, cy + 3, 6, 0, 2 * kPi);
             cairo_stroke(cr);
             line(cr, cx - 3, cy - 6, cx - 3, cy + 1);
             line(cr, cx - 3, cy + 1, cx + 5, cy + 1);
             colour(cr, kWhite);
             cairo_arc(cr, cx - 3, cy - 9, 1.8, 0, 2 * kPi);
             cairo_fill(cr);
         })});
    // A cup struck out inside a car: no food or drink on board.
    all.push_back({"news_nofood.jpg", 160, 90,
                   stationStory(rgb(226, 238, 230), "文明乘车", [](cairo_t* cr, double w, double h) {
                       cup(cr, w * 0.5, h * 0.48, 22, rgb(120, 100, 80));
                       pen(cr, kRed, 3);
                       cairo_arc(cr, w * 0.5, h * 0.58, 19, 0, 2 * kPi);
                       cairo_stroke(cr);
                       line(cr, w * 0.5 - 13, h * 0.58 - 13, w * 0.5 + 13, h * 0.58 + 13);
                   })});
    // The network map: three lines with their stations and the interchanges ringed.
    all.push_back({"news_linemap.jpg", 160, 90, [](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, kWhite, rgb(238, 240, 242));
                       struct Segment {
                           Rgb c;
                           double x1, y1, x2, y2;
                       };
                       const Segment lines[] = {{kGreen, 0.06, 0.5, 0.94, 0.5},
                                                {kRed, 0.3, 0.1, 0.3, 0.9},
                                                {kBlue, 0.12, 0.85, 0.88, 0.15}};
                       for (const auto& l : lines) {
                           pen(cr, l.c, 3.5);
                           line(cr, w * l.x1, h * l.y1, w * l.x2, h * l.y2);
                           for (double t = 0.1; t < 1; t += 0.2) {
                               colour(cr, kWhite);
                               cairo_arc(cr, w * (l.x1 + (l.x2 - l.x1) * t), h * (l.y1 + (l.y2 - l.y1) * t),
                                         2, 0, 2 * kPi);
                               cairo_fill(cr);
                           }
                       }
                       pen(cr, kText, 1.5);
                       for (double x : {0.3, 0.5}) { // where the green line meets the others
                           cairo_new_sub_path(cr);
                           cairo_arc(cr, w * x, h * 0.5, 5, 0, 2 * kPi);
                       }
                       cairo_stroke(cr);
                       words(cr, "换乘", w * 0.72, h * 0.72, 10, kText, true);
                   }});
    // The new train in at the platform, in the line's new livery.
    all.push_back({"news_newtrain.jpg", 160, 90, [](cairo_t* cr, double w, double h) {
                       platformScene(cr, w, h, rgb(210, 222, 236), false);
                       trainCar(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.44, rgb(245, 248, 250), kBlue,
                                rgb(80, 120, 160));
                       lineSign(cr, w * 0.36, h * 0.04, w * 0.28, h * 0.13, "新车型", 8);
                   }});
    // A green signal beside the track in the tunnel.
    all.push_back({"news_signal.jpg", 160, 90, [](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(40, 44, 56), rgb(70, 74, 84));
                       pen(cr, rgb(150, 150, 155), 2.5);
                       line(cr, w * 0.2, h, w * 0.46, h * 0.55);
                       line(cr, w * 0.8, h, w * 0.54, h * 0.55);
                       roundedRect(cr, w * 0.68, h * 0.16, w * 0.1, h * 0.46, 3);
                       colour(cr, rgb(20, 22, 28));
                       cairo_fill(cr);
                       const Rgb lamps[] = {rgb(80, 40, 40), rgb(90, 80, 40), rgb(80, 230, 110)};
                       for (int i = 0; i < 3; ++i) {
                           colour(cr, lamps[i]);
                           cairo_arc(cr, w * 0.73, h * (0.24 + i * 0.14), 4.5, 0, 2 * kPi);
                           cairo_fill(cr);
                       }
                       colour(cr, rgb(80, 230, 110), 0.25);
                       cairo_arc(cr, w * 0.73, h * 0.52, 11, 0, 2 * kPi);
                       cairo_fill(cr);
                       lineSign(cr, w * 0.08, h * 0.1, w * 0.34, h * 0.16, "4号线", 9);
                   }});
    // A bag going through the scanner at the security check.
    all.push_back(
        {"news_security.jpg", 160, 90, stationStory(hall, "安全检查", [](cairo_t* cr, double w, double h) {
             colour(cr, rgb(90, 96, 110));
             cairo_rectangle(cr, w * 0.08, h * 0.62, w * 0.84, h * 0.08);
             cairo_fill(cr);
             roundedRect(cr, w * 0.34, h * 0.34, w * 0.32, h * 0.3, 4);
             colour(cr, rgb(150, 158, 172));
             cairo_fill(cr);
             colour(cr, rgb(40, 44, 56));
             cairo_rectangle(cr, w * 0.38, h * 0.44, w * 0.24, h * 0.2);
             cairo_fill(cr);
             roundedRect(cr, w * 0.12, h * 0.5, w * 0.16, h * 0.12, 2);
             colour(cr, kOrange);
             cairo_fill(cr);
             pen(cr, kOrange, 1.5);
             cairo_arc(cr, w * 0.2, h * 0.5, 4, kPi, 2 * kPi);
             cairo_stroke(cr);
         })});
    // The Wi-Fi sign over the hall.
    all.push_back(
        {"news_wifi.jpg", 160, 90, stationStory(hall, "车站Wi-Fi", [](cairo_t* cr, double w, double h) {
             colour(cr, kGreen);
             wifiGlyph(cr, w * 0.5, h * 0.74, 40, 4);
             for (double x : {0.16, 0.84})
                 person(cr, w * x, h * 0.7, 12, rgb(90, 100, 120));
         })});
    // Volunteers in their red vests at the gates.
    all.push_back({"news_volunteer.jpg", 160, 90,
                   stationStory(rgb(250, 238, 230), "志愿者招募", [](cairo_t* cr, double w, double h) {
                       for (int i = 0; i < 3; ++i)
                           person(cr, w * (0.3 + i * 0.2), h * 0.6, 16, kRed);
                   })});
    // The help point in a car: the red call button under its speaker.
    all.push_back({"news_help.jpg", 160, 90,
                   stationStory(rgb(236, 240, 236), "紧急求助", [](cairo_t* cr, double w, double h) {
                       roundedRect(cr, w * 0.4, h * 0.32, w * 0.2, h * 0.46, 4);
                       colour(cr, rgb(200, 204, 210));
                       cairo_fill(cr);
                       colour(cr, rgb(90, 96, 110));
                       for (int i = 0; i < 3; ++i) {
                           cairo_rectangle(cr, w * 0.44, h * (0.38 + i * 0.05), w * 0.12, 1.5);
                           cairo_fill(cr);
                       }
                       colour(cr, kRed);
                       cairo_arc(cr, w * 0.5, h * 0.64, 7, 0, 2 * kPi);
                       cairo_fill(cr);
                   })});
    // Five stars over a form: the passengers' marks.
    all.push_back({"news_survey.jpg", 160, 90,
                   stationStory(rgb(236, 240, 250), "满意度调查", [](cairo_t* cr, double w, double h) {
                       for (int i = 0; i < 5; ++i) {
                           starPath(cr, w * (0.26 + i * 0.12), h * 0.55, 8, 3.5);
                           colour(cr, i < 4 ? rgb(250, 190, 40) : kLightGrey);
                           cairo_fill(cr);
                       }
                   })});
}

// A tree by a path: a trunk and a round crown, its foot at (x, y).
void tree(cairo_t* cr, double x, double y, double s, Rgb crown) {
    colour(cr, rgb(130, 95, 60));
    cairo_rectangle(cr, x - s * 0.06, y - s * 0.5, s * 0.12, s * 0.5);
    cairo_fill(cr);
    colour(cr, crown);
    cairo_arc(cr, x, y - s * 0.72, s * 0.34, 0, 2 * kPi);
    cairo_fill(cr);
}

// A block of flats, (x, y) its top left: a face in `face`, rows of windows, a darker roof line.
void flats(cairo_t* cr, double x, double y, double w, double h, Rgb face) {
    colour(cr, face);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    colour(cr, Rgb{face.r * 0.75, face.g * 0.75, face.b * 0.75});
    cairo_rectangle(cr, x - 1, y - 2, w + 2, 3);
    cairo_fill(cr);
    colour(cr, rgb(120, 160, 195));
    const double rows = 5, cols = std::max(2.0, std::floor(w / 9));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double cw = w / cols;
            cairo_rectangle(cr, x + c * cw + cw * 0.28, y + 3 + r * (h - 4) / rows, cw * 0.44,
                            (h - 4) / rows * 0.5);
        }
    cairo_fill(cr);
}

// A singer at a microphone stand, in silhouette, standing at (x, y) with height s.
void singer(cairo_t* cr, double x, double y, double s, Rgb c) {
    person(cr, x, y - s * 0.3, s * 0.42, c);
    colour(cr, c);
    cairo_rectangle(cr, x - s * 0.12, y - s * 0.1, s * 0.24, s * 0.1);
    cairo_fill(cr);
    pen(cr, rgb(200, 200, 210), s * 0.04);
    line(cr, x + s * 0.22, y, x + s * 0.22, y - s * 0.5);
    line(cr, x + s * 0.22, y - s * 0.5, x + s * 0.08, y - s * 0.56);
}

// A stall of a fair: an awning striped in `c` and white over a counter of goods.
void stall(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    colour(cr, rgb(150, 110, 70));
    cairo_rectangle(cr, x + 2, y, 2, h);
    cairo_rectangle(cr, x + w - 4, y, 2, h);
    cairo_fill(cr);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        colour(cr, i % 2 ? kWhite : c);
        const double sx = x + i * w / stripes;
        cairo_move_to(cr, sx, y);
        cairo_line_to(cr, sx + w / stripes, y);
        cairo_line_to(cr, sx + w / stripes, y + h * 0.22);
        cairo_arc(cr, sx + w / stripes / 2, y + h * 0.22, w / stripes / 2, 0, kPi);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    colour(cr, rgb(190, 140, 90));
    cairo_rectangle(cr, x, y + h * 0.62, w, h * 0.38);
    cairo_fill(cr);
    const Rgb goods[] = {kRed, kOrange, kTeal, kPurple};
    for (int i = 0; i < 4; ++i) {
        colour(cr, goods[i]);
        cairo_arc(cr, x + w * (0.2 + i * 0.2), y + h * 0.56, w * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A lantern hanging from a string at (x, y).
void lantern(cairo_t* cr, double x, double y, double s) {
    pen(cr, rgb(120, 60, 30), 0.6);
    line(cr, x, y - s * 0.6, x, y);
    colour(cr, kRed);
    ellipse(cr, x, y + s * 0.5, s * 0.45 * 1.25, s * 0.45);
    cairo_fill(cr);
    colour(cr, rgb(250, 200, 40));
    cairo_rectangle(cr, x - s * 0.22, y, s * 0.44, s * 0.1);
    cairo_rectangle(cr, x - s * 0.22, y + s * 0.9, s * 0.44, s * 0.1);
    cairo_rectangle(cr, x - s * 0.04, y + s * 1.0, s * 0.08, s * 0.3);
    cairo_fill(cr);
}

namespace {

// A moving walkway seen from the side, from x0 to x1 with its belt at y: the dark belt, the glass
// balustrade and the black handrail over it.
void walkway(cairo_t* cr, double x0, double x1, double y, double rail) {
    colour(cr, rgb(170, 200, 215), 0.5);
    cairo_rectangle(cr, x0, y - rail, x1 - x0, rail);
    cairo_fill(cr);
    pen(cr, rgb(40, 42, 48), 2);
    line(cr, x0, y - rail, x1, y - rail);
    colour(cr, rgb(70, 74, 84));
    cairo_rectangle(cr, x0, y, x1 - x0, 4);
    cairo_fill(cr);
    colour(cr, rgb(240, 200, 40));
    cairo_rectangle(cr, x0 - 6, y, 6, 4);
    cairo_rectangle(cr, x1, y, 6, 4);
    cairo_fill(cr);
}

} // namespace

// The transfer passage's new moving walkways: along the passage, looking down it, and its landing.
void walkwayPictures(std::vector<Picture>& all) {
    const Rgb wall = rgb(232, 236, 240);
    all.push_back(
        {"news_walkway.jpg", 160, 90, stationStory(wall, "换乘通道 →", [](cairo_t* cr, double w, double h) {
             walkway(cr, w * 0.1, w * 0.9, h * 0.76, h * 0.22);
             for (auto [x, c] : {std::pair{0.26, kBlue}, std::pair{0.48, kRed}, std::pair{0.7, kOrange}})
                 person(cr, w * x, h * 0.66, 13, c);
             colour(cr, rgb(120, 90, 60));
             roundedRect(cr, w * 0.53, h * 0.62, 8, 10, 1.5);
             cairo_fill(cr);
         })});
    all.push_back(
        {"news_walkway_passage.jpg", 160, 90, [](cairo_t* cr, double w, double h) {
             fillGradient(cr, w, h, rgb(236, 238, 242), rgb(214, 218, 224));
             const double vx = w * 0.5, vy = h * 0.42; // where the passage vanishes
             colour(cr, rgb(196, 198, 204));
             cairo_move_to(cr, 0, h);
             cairo_line_to(cr, vx - 6, vy + 6);
             cairo_line_to(cr, vx + 6, vy + 6);
             cairo_line_to(cr, w, h);
             cairo_close_path(cr);
             cairo_fill(cr);
             for (int side : {-1, 1}) {
                 colour(cr, rgb(70, 74, 84));
                 cairo_move_to(cr, vx + side * 2, vy + 6);
                 cairo_line_to(cr, vx + side * 5, vy + 6);
                 cairo_line_to(cr, vx + side * w * 0.42, h);
                 cairo_line_to(cr, vx + side * w * 0.14, h);
                 cairo_close_path(cr);
                 cairo_fill(cr);
                 pen(cr, rgb(40, 42, 48), 2);
                 line(cr, vx + side * 5, vy + 2, vx + side * w * 0.44, h * 0.7);
             }
             colour(cr, rgb(255, 250, 220));
             for (double t = 0.15; t < 1; t += 0.22) {
                 const double y = vy - t * h * 0.36, half = 4 + t * w * 0.3;
                 cairo_rectangle(cr, vx - half * 0.3, y, half * 0.6, 1 + t * 2);
             }
             cairo_fill(cr);
             lineSign(cr, vx - w * 0.14, h * 0.06, w * 0.28, h * 0.13, "自动步道", 8);
             for (auto [x, y, r, c] : {std::tuple{0.36, 0.76, 11.0, kBlue}, std::tuple{0.6, 0.62, 7.0, kRed}})
                 person(cr, w * x, h * y, r, c);
         }});
    all.push_back({"news_walkway_landing.jpg", 160, 90,
                   stationStory(wall, "小心脚下", [](cairo_t* cr, double w, double h) {
                       walkway(cr, w * 0.04, w * 0.56, h * 0.76, h * 0.22);
                       colour(cr, rgb(240, 200, 40));
                       for (double x = w * 0.62; x < w * 0.96; x += 8) {
                           cairo_move_to(cr, x, h * 0.8);
                           cairo_line_to(cr, x + 4, h * 0.8);
                           cairo_line_to(cr, x + 8, h);
                           cairo_line_to(cr, x + 4, h);
                           cairo_close_path(cr);
                       }
                       cairo_fill(cr);
                       person(cr, w * 0.48, h * 0.66, 13, kTeal);
                       person(cr, w * 0.76, h * 0.68, 13, kPurple);
                   })});
}

} // namespace drawart
