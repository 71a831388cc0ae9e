// The shop's goods, photographed on a light table: the goods stand in the middle square, so that a
// square thumbnail cut from the 3:2 photo still shows them whole.
#include "Paint.h"

#include <algorithm>
#include <array>

namespace drawart {

namespace {

// Builds the drawing routine for one product: backdrop, table, shadow, then the goods on top. Both
// arguments are captured by value because the routine outlives this call. In a 150 by 100 picture
// the product gets the centre (75, 47) and the size s = 72; the middle square leaves it 50 units
// to either side.
Draw productPhoto(Rgb backdrop, Product product) {
    return [=](cairo_t* cr, double w, double h) {
        // Lightening by 0.06 can pass 1, so the channels are capped: 244 of 255 is about 0.957 and
        // would become 1.017.
        fillGradient(cr, w, h,
                     Rgb{std::min(1.0, backdrop.r + 0.06), std::min(1.0, backdrop.g + 0.06),
                         std::min(1.0, backdrop.b + 0.06)},
                     backdrop);
        // The table's edge and the goods' shadow on it.
        colour(cr, kWhite, 0.35);
        cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.84);
        // Squashing a circle gives the flat shadow, with half-axes of 32 and 5.76 at h = 100. The
        // restore must come before the goods are drawn, or they would be squashed too.
        cairo_scale(cr, 1, 0.18);
        colour(cr, rgb(0, 0, 0), 0.12);
        cairo_arc(cr, 0, 0, h * 0.32, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        product(cr, w / 2, h * 0.47, h * 0.72);
    };
}

// A vacuum flask: a tall body with a band at the neck and a cap.
Product flask(Rgb body, Rgb cap) {
    return [=](cairo_t* cr, double cx, double cy, double s) {
        // The flask is 0.86 s tall. In a 150 by 100 photo its bottom lands at 47 + 36 = 83, close
        // to the shadow's centre at 84.
        const double bw = s * 0.34, top = cy - s * 0.36, bottom = cy + s * 0.5;
        roundedRect(cr, cx - bw / 2, top + s * 0.12, bw, bottom - top - s * 0.12, bw * 0.22);
        colour(cr, body);
        cairo_fill(cr);
        // Light along its side.
        colour(cr, kWhite, 0.35);
        cairo_rectangle(cr, cx - bw * 0.3, top + s * 0.2, bw * 0.12, bottom - top - s * 0.32);
        cairo_fill(cr);
        // The cap is 0.15 s high and the body starts 0.12 s down, so they overlap and leave no
        // gap. The dark band then begins exactly at the cap's lower edge.
        roundedRect(cr, cx - bw * 0.46, top, bw * 0.92, s * 0.15, s * 0.04);
        colour(cr, cap);
        cairo_fill(cr);
        colour(cr, rgb(0, 0, 0), 0.15);
        cairo_rectangle(cr, cx - bw / 2, top + s * 0.15, bw, s * 0.03);
        cairo_fill(cr);
    };
}

// A card in its holder, its face telling what it is and what it is worth.
Product card(Rgb face, const char* name, const char* value) {
    // The closure keeps the two pointers, not the text, so name and value must outlive it. The
    // string literals passed in this file do.
    return [=](cairo_t* cr, double cx, double cy, double s) {
        const double cw = s * 1.0, ch = s * 0.63;
        cairo_save(cr);
        // With the origin at the card's centre, one tilt of about 4.6 degrees anticlockwise turns
        // face, text and chip together. Rotating before translating would swing the centre itself
        // away from (cx, cy).
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.08);
        roundedRect(cr, -cw / 2, -ch / 2, cw, ch, s * 0.05);
        colour(cr, face);
        cairo_fill(cr);
        colour(cr, kWhite, 0.18);
        cairo_arc(cr, cw * 0.32, -ch * 0.1, ch * 0.55, 0, 2 * kPi);
        cairo_fill(cr);
        words(cr, name, -cw * 0.12, -ch * 0.26, s * 0.085, kWhite, true);
        words(cr, value, cw * 0.22, ch * 0.14, s * 0.2, kWhite, true);
        // The chip.
        roundedRect(cr, -cw * 0.4, -ch * 0.02, cw * 0.16, ch * 0.22, s * 0.015);
        colour(cr, rgb(235, 200, 110));
        cairo_fill(cr);
        cairo_restore(cr);
    };
}

void umbrellaProduct(cairo_t* cr, double cx, double cy, double s) {
    // Open, seen from the side: the canopy in panels, the shaft and the hooked handle.
    const double r = s * 0.45, top = cy - s * 0.1;
    const Rgb panels[] = {rgb(30, 60, 110), rgb(40, 80, 140)};
    // Four panels, each r / 2 wide, share one apex above cx. The control points lie 0.1 r above
    // the rim, so each lower edge bows upwards. Panel 0 spans cx - r to cx - r / 2, and panel 3
    // ends at cx + r.
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, cx, top - r * 0.55);
        cairo_line_to(cr, cx - r + k * r / 2, top);
        cairo_curve_to(cr, cx - r + k * r / 2 + r * 0.12, top - r * 0.1, cx - r + (k + 1) * r / 2 - r * 0.12,
                       top - r * 0.1, cx - r + (k + 1) * r / 2, top);
        cairo_close_path(cr);
        colour(cr, panels[k % 2]);
        cairo_fill(cr);
    }
    pen(cr, rgb(60, 60, 60), s * 0.025);
    line(cr, cx, top, cx, cy + s * 0.4);
    // Angle 0 is the point where the shaft ends, so the hook joins it. As y grows downwards, the
    // sweep to pi passes below the centre and leaves the hook open at the top.
    cairo_arc(cr, cx - s * 0.06, cy + s * 0.4, s * 0.06, 0, kPi);
    cairo_stroke(cr);
}

void earphonesProduct(cairo_t* cr, double cx, double cy, double s) {
    // The charging case, open, and two buds beside it.
    roundedRect(cr, cx - s * 0.26, cy - s * 0.02, s * 0.52, s * 0.42, s * 0.14);
    colour(cr, rgb(250, 250, 250));
    cairo_fill(cr);
    colour(cr, rgb(200, 200, 205));
    cairo_rectangle(cr, cx - s * 0.26, cy + s * 0.1, s * 0.52, s * 0.01);
    cairo_fill(cr);
    colour(cr, kGreen);
    cairo_arc(cr, cx, cy + s * 0.25, s * 0.015, 0, 2 * kPi);
    cairo_fill(cr);
    // `side` mirrors the bud: its stem shifts 0.02 s outwards, its dark opening 0.03 s inwards.
    // The stems end at cy, 0.02 s below the case's top edge, so the buds must follow the case.
    for (int side : {-1, 1}) {
        const double bx = cx + side * s * 0.2, by = cy - s * 0.2;
        colour(cr, rgb(250, 250, 250));
        cairo_arc(cr, bx, by, s * 0.09, 0, 2 * kPi);
        cairo_fill(cr);
        roundedRect(cr, bx + side * s * 0.02 - s * 0.03, by, s * 0.06, s * 0.2, s * 0.03);
        cairo_fill(cr);
        colour(cr, rgb(70, 70, 75));
        cairo_arc(cr, bx - side * s * 0.03, by - s * 0.01, s * 0.035, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void bandProduct(cairo_t* cr, double cx, double cy, double s) {
    // A wristband in a loop with its screen showing the time and steps.
    pen(cr, rgb(40, 40, 45), s * 0.12);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.05);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, s * 0.34, 0, 2 * kPi);
    // The path stays an ellipse after the restore, but the pen's width follows the scale in force
    // when stroking. Stroked before the restore, the band would be thinner at top and bottom than
    // at its sides.
    cairo_restore(cr);
    cairo_stroke(cr);
    // The loop's upper arc runs at cy - 0.137 s, so the screen, from cy - 0.18 s to cy + 0.02 s,
    // sits across it.
    roundedRect(cr, cx - s * 0.2, cy - s * 0.18, s * 0.4, s * 0.2, s * 0.08);
    colour(cr, rgb(20, 20, 25));
    cairo_fill(cr);
    words(cr, "08:30", cx, cy - s * 0.1, s * 0.08, kWhite, true);
    colour(cr, kGreen);
    cairo_rectangle(cr, cx - s * 0.1, cy - s * 0.03, s * 0.2, s * 0.012);
    cairo_fill(cr);
}

void robotProduct(cairo_t* cr, double cx, double cy, double s) {
    // A robot vacuum seen from above at an angle: a flat disc with its bumper and button.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.05);
    cairo_scale(cr, 1, 0.5);
    colour(cr, rgb(60, 60, 66));
    // Two equal discs give the body its height. The dark one lies 0.12 s lower, halved to 0.06 s
    // by the scale, and shows as a rim below the light one drawn over it.
    cairo_arc(cr, 0, s * 0.12, s * 0.42, 0, 2 * kPi);
    cairo_fill(cr);
    colour(cr, rgb(245, 245, 248));
    cairo_arc(cr, 0, 0, s * 0.42, 0, 2 * kPi);
    cairo_fill(cr);
    colour(cr, rgb(200, 200, 205));
    cairo_arc(cr, 0, -s * 0.12, s * 0.14, 0, 2 * kPi);
    cairo_fill(cr);
    colour(cr, kBlue);
    cairo_arc(cr, 0, s * 0.12, s * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void powerBankProduct(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.2, cy - s * 0.36, s * 0.4, s * 0.76, s * 0.06);
    colour(cr, rgb(40, 44, 52));
    cairo_fill(cr);
    colour(cr, kGreen);
    for (int k = 0; k < 4; ++k) {
        // The lamps fall at -0.09, -0.03, 0.03 and 0.09 s, evenly about the centre.
        cairo_arc(cr, cx - s * 0.09 + k * s * 0.06, cy + s * 0.28, s * 0.014, 0, 2 * kPi);
        cairo_fill(cr);
    }
    words(cr, "10000mAh", cx, cy - s * 0.05, s * 0.06, kWhite, true);
    // The cable, out of its port.
    pen(cr, kWhite, s * 0.025);
    // The cable starts on the body's top edge and ends 0.35 s right of the centre, about 25 units
    // at s = 72, well within the middle square.
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.5, cx + s * 0.35, cy - s * 0.45, cx + s * 0.35, cy - s * 0.2);
    cairo_stroke(cr);
}

void ticketsProduct(cairo_t* cr, double cx, double cy, double s) {
    // Two cinema tickets, one over the other, with the notch and the perforation.
    const Rgb faces[] = {rgb(230, 80, 70), rgb(250, 170, 40)};
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        // k doubles as a flag: ticket 0 goes up and left, ticket 1 down and right with the
        // opposite tilt, on top. Saving and restoring in each turn keeps the second placement from
        // adding to the first.
        cairo_translate(cr, cx + (k ? s * 0.06 : -s * 0.06), cy + (k ? s * 0.06 : -s * 0.08));
        cairo_rotate(cr, k ? 0.1 : -0.12);
        roundedRect(cr, -s * 0.42, -s * 0.2, s * 0.84, s * 0.4, s * 0.04);
        colour(cr, faces[k]);
        cairo_fill(cr);
        pen(cr, kWhite, s * 0.012, 0.8);
        // Cairo copies the dash lengths, so the temporary array may end with this statement. The
        // reset after the line makes later strokes solid again.
        cairo_set_dash(cr, std::array<double, 2>{s * 0.02, s * 0.02}.data(), 2, 0);
        line(cr, s * 0.2, -s * 0.18, s * 0.2, s * 0.18);
        cairo_set_dash(cr, nullptr, 0, 0);
        words(cr, "电影票", -s * 0.1, -s * 0.05, s * 0.1, kWhite, true);
        words(cr, "2D", -s * 0.1, s * 0.09, s * 0.07, kWhite);
        // The stub runs from the perforation at 0.2 s to the ticket's edge at 0.42 s; 0.31 s is
        // its middle.
        words(cr, "入场", s * 0.31, 0, s * 0.06, kWhite, true);
        cairo_restore(cr);
    }
}

void coffeeProduct(cairo_t* cr, double cx, double cy, double s) {
    // A take-away cup with its sleeve and lid.
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.15, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.42);
    cairo_close_path(cr);
    colour(cr, kWhite);
    cairo_fill(cr);
    // The sleeve tapers with the cup but stays slightly wider, so no cup wall shows beside it:
    // 0.19 s against about 0.186 s at its top, 0.17 s against about 0.167 s at its bottom.
    cairo_move_to(cr, cx - s * 0.19, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.19, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.18);
    cairo_close_path(cr);
    colour(cr, rgb(150, 100, 60));
    cairo_fill(cr);
    // The lid reaches 0.01 s below the cup's rim and 0.03 s beyond it on either side, which hides
    // the join.
    roundedRect(cr, cx - s * 0.23, cy - s * 0.36, s * 0.46, s * 0.09, s * 0.03);
    colour(cr, rgb(90, 60, 40));
    cairo_fill(cr);
    words(cr, "咖啡", cx, cy + s * 0.05, s * 0.09, kWhite, true);
}

void breakfastProduct(cairo_t* cr, double cx, double cy, double s) {
    // A steamed bun on a plate and a bottle of milk.
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.14, cy + s * 0.3);
    cairo_scale(cr, 1, 0.3);
    colour(cr, rgb(205, 210, 215));
    cairo_arc(cr, 0, 0, s * 0.3, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.14, cy + s * 0.16);
    cairo_scale(cr, 1, 0.75);
    colour(cr, rgb(236, 206, 150));
    // With y growing downwards, pi to two pi is the upper half of the circle; the fill closes it
    // with a straight base.
    cairo_arc(cr, 0, 0, s * 0.2, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    pen(cr, rgb(190, 150, 95), s * 0.012);
    // The outer creases lean inwards on the way down, from 0.08 s to 0.048 s off the middle one.
    for (double dx : {-0.08, 0.0, 0.08})
        line(cr, cx - s * 0.14 + s * dx, cy + s * 0.04, cx - s * 0.14 + s * dx * 0.6, cy + s * 0.15);
    roundedRect(cr, cx + s * 0.16, cy - s * 0.24, s * 0.18, s * 0.58, s * 0.05);
    colour(cr, kWhite);
    cairo_fill(cr);
    colour(cr, kBlue);
    cairo_rectangle(cr, cx + s * 0.16, cy, s * 0.18, s * 0.14);
    cairo_fill(cr);
    words(cr, "牛奶", cx + s * 0.25, cy + s * 0.07, s * 0.06, kWhite, true);
}

void backpackProduct(cairo_t* cr, double cx, double cy, double s) {
    pen(cr, rgb(70, 75, 85), s * 0.04);
    // The handle comes first so that the bag, whose top edge is at cy - 0.32 s, covers the arc's
    // ends at cy - 0.3 s.
    cairo_arc(cr, cx, cy - s * 0.3, s * 0.1, kPi, 2 * kPi);
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.28, cy - s * 0.32, s * 0.56, s * 0.76, s * 0.16);
    colour(cr, rgb(110, 115, 125));
    cairo_fill(cr);
    roundedRect(cr, cx - s * 0.2, cy + s * 0.06, s * 0.4, s * 0.3, s * 0.07);
    colour(cr, rgb(90, 95, 105));
    cairo_fill(cr);
    pen(cr, rgb(60, 60, 66), s * 0.015);
    line(cr, cx - s * 0.16, cy + s * 0.12, cx + s * 0.16, cy + s * 0.12);
    colour(cr, kGreen);
    cairo_rectangle(cr, cx - s * 0.04, cy - s * 0.1, s * 0.08, s * 0.1);
    cairo_fill(cr);
}

void toteProduct(cairo_t* cr, double cx, double cy, double s) {
    // A canvas bag printed with a map of three lines.
    pen(cr, rgb(200, 185, 150), s * 0.035);
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.16, kPi, 2 * kPi);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.2, s * 0.6, s * 0.64);
    colour(cr, rgb(240, 230, 205));
    cairo_fill(cr);
    const Rgb lines[] = {kGreen, kRed, kBlue};
    for (int k = 0; k < 3; ++k) {
        pen(cr, lines[k], s * 0.03);
        // The lines draw closer after the bend: they lie 0.14 s apart on the left, at -0.05, 0.09
        // and 0.23 s, but 0.1 s apart on the right, at -0.04, 0.06 and 0.16 s.
        cairo_move_to(cr, cx - s * 0.24, cy - s * 0.05 + k * s * 0.14);
        cairo_line_to(cr, cx - s * 0.02, cy - s * 0.05 + k * s * 0.14);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.06 + (k - 1) * s * 0.1);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.06 + (k - 1) * s * 0.1);
        cairo_stroke(cr);
    }
    colour(cr, kWhite);
    pen(cr, rgb(60, 60, 60), s * 0.012);
    cairo_arc(cr, cx + s * 0.03, cy + s * 0.09, s * 0.035, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

} // namespace

// Appends one picture per table row, in the table's order. `flask` and `card` are called in the
// rows to build a variant, while goods with one fixed look are named as plain functions; the
// Product field takes both.
void goodsPhotos(std::vector<Picture>& all) {
    const Rgb light = rgb(232, 236, 240), warm = rgb(244, 236, 226), cool = rgb(226, 236, 242);
    const struct {
        const char* name;
        Rgb backdrop;
        Product product;
    } goods[] = {
        {"goods_flask_silver.jpg", light, flask(rgb(190, 195, 200), rgb(120, 125, 130))},
        {"goods_flask_black.jpg", light, flask(rgb(50, 52, 58), rgb(30, 30, 34))},
        {"goods_flask_red.jpg", warm, flask(rgb(210, 60, 55), rgb(150, 40, 40))},
        {"goods_card_50.jpg", cool, card(kGreen, "城市交通卡", "¥50")},
        {"goods_card_30.jpg", cool, card(kTeal, "城市交通卡", "¥30")},
        {"goods_card_10.jpg", cool, card(kBlue, "城市交通卡", "¥10")},
        {"goods_pass.jpg", warm, card(kOrange, "年卡月票", "365天")},
        {"goods_umbrella.jpg", cool, umbrellaProduct},
        {"goods_earphones.jpg", rgb(220, 226, 236), earphonesProduct},
        {"goods_band.jpg", light, bandProduct},
        {"goods_robot.jpg", warm, robotProduct},
        {"goods_powerbank.jpg", cool, powerBankProduct},
        {"goods_tickets.jpg", rgb(60, 50, 70), ticketsProduct},
        {"goods_coffee.jpg", rgb(226, 214, 200), coffeeProduct},
        {"goods_breakfast.jpg", warm, breakfastProduct},
        {"goods_backpack.jpg", light, backpackProduct},
        {"goods_tote.jpg", cool, toteProduct},
    };
    // The table is gone when this function returns, so the stored routine must work from the
    // copies productPhoto makes, not from g.
    for (const auto& g : goods)
        all.push_back({g.name, 150, 100, productPhoto(g.backdrop, g.product), 375});
}

} // namespace drawart
