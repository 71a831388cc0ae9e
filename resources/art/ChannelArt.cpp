// The local, entertainment, picture, finance and sports channels' stories.
#include "Paint.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace drawart {

// The pictures of the local, entertainment, picture, finance and sports channels' stories.
void channelPictures(std::vector<Picture>& all) {
    // Appends eleven pictures to the list and leaves what is already in it alone. The two colours
    // are locals, so the callbacks that use them take copies through [=]; capturing by reference
    // would leave them dangling once this function returns.
    const Rgb sky = rgb(120, 190, 240), night = rgb(20, 22, 40);
    // The riverside walk: the river under the far bank's skyline, the walk with its railing and trees,
    // people walking and cycling on it. Wide, as its row shows it.
    all.push_back(
        {"news_riverside.jpg", 160, 40, [=](cairo_t* cr, double w, double h) {
             // The scene is painted from back to front, later shapes covering earlier ones: sky,
             // skyline, river, walk, grass, railing, trees, then people. Changing that order would
             // put the water over the houses' feet or the grass over the walkers.
             fillGradient(cr, w, h, sky, rgb(205, 232, 250));
             skyline(cr, w, h * 0.42, h * 0.3, false);
             colour(cr, rgb(60, 130, 200));
             // The bands meet without gaps: river from 0.42h to 0.64h, grass to 0.7h, walk to the
             // foot. At 40 high that is 16.8, 25.6 and 28.
             cairo_rectangle(cr, 0, h * 0.42, w, h * 0.22);
             cairo_fill(cr);
             pen(cr, kWhite, 0.6, 0.7);
             // Ripples 7 units long, one every 22. The second row is shifted by 11, half the step,
             // so the dashes fall between those of the first.
             for (double x = 6; x < w; x += 22) {
                 line(cr, x, h * 0.5, x + 7, h * 0.5);
                 line(cr, x + 11, h * 0.57, x + 18, h * 0.57);
             }
             colour(cr, rgb(205, 160, 120));
             cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
             cairo_fill(cr);
             colour(cr, rgb(110, 190, 90));
             cairo_rectangle(cr, 0, h * 0.64, w, h * 0.06);
             cairo_fill(cr);
             pen(cr, rgb(90, 95, 105), 0.8);
             line(cr, 0, h * 0.66, w, h * 0.66);
             // The posts start at the rail and end at 0.72h, a little over the edge of the walk,
             // so the railing stands on its near side.
             for (double x = 3; x < w; x += 8)
                 line(cr, x, h * 0.66, x, h * 0.72);
             // Starting at 14 with a step of 34 gives five trees across 160 units: 14, 48, 82, 116
             // and 150.
             for (double x = 14; x < w; x += 34)
                 tree(cr, x, h * 0.7, 14, kGreen);
             for (auto [x, c] : {std::pair{0.3, kRed}, std::pair{0.36, kBlue}, std::pair{0.72, kOrange}})
                 person(cr, w * x, h * 0.86, 7, c);
             // A cyclist.
             pen(cr, rgb(50, 54, 70), 0.9);
             // The hubs are given again in the frame lines below. At 160 by 40 they lie at 83.2
             // and 92.8, 36.8 down, with a radius of 2.6; moving the bicycle means changing
             // wheels, frame and rider together.
             wheel(cr, w * 0.52, h * 0.92, 2.6);
             wheel(cr, w * 0.58, h * 0.92, 2.6);
             cairo_stroke(cr);
             // Two lines rise from the hubs to one point midway between them, and the rider is set
             // on the same x, 0.55w.
             line(cr, w * 0.52, h * 0.92, w * 0.55, h * 0.8);
             line(cr, w * 0.55, h * 0.8, w * 0.58, h * 0.92);
             person(cr, w * 0.55, h * 0.74, 5, kTeal);
             lineSign(cr, w * 0.04, h * 0.06, w * 0.2, h * 0.2, "滨江步道", 5.5);
         }});
    // Blocks of old flats in fresh colours, the last still in its scaffolding.
    all.push_back({"news_oldtown.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, sky, rgb(215, 236, 250));
                       colour(cr, rgb(190, 190, 192));
                       cairo_rectangle(cr, 0, h * 0.84, w, h * 0.16);
                       cairo_fill(cr);
                       // The three blocks differ in height but share the ground line: 0.36h +
                       // 0.48h and 0.3h + 0.54h both come to 0.84h, where the street begins.
                       flats(cr, w * 0.06, h * 0.36, w * 0.26, h * 0.48, rgb(245, 215, 170));
                       flats(cr, w * 0.36, h * 0.3, w * 0.26, h * 0.54, rgb(235, 180, 150));
                       flats(cr, w * 0.66, h * 0.36, w * 0.26, h * 0.48, rgb(170, 170, 168));
                       pen(cr, rgb(230, 150, 40), 1);
                       // Poles every 0.05w from 0.64w to 0.94w, seven in all. The 0.1 added to the
                       // limit absorbs rounding in the repeated additions, which could otherwise
                       // put x just past the end and drop the last pole.
                       for (double x = w * 0.64; x <= w * 0.94 + 0.1; x += w * 0.05)
                           line(cr, x, h * 0.32, x, h * 0.84);
                       // The platforms run from pole to pole at 0.36h, 0.46h, 0.56h, 0.66h and
                       // 0.76h. Both the poles and these reach past the block, which spans 0.66w
                       // to 0.92w, so the scaffolding stands round it.
                       for (double y = h * 0.36; y < h * 0.84; y += h * 0.1)
                           line(cr, w * 0.64, y, w * 0.94, y);
                       for (double x : {0.03, 0.97})
                           tree(cr, w * x, h * 0.86, 22, kGreen);
                       lineSign(cr, w * 0.3, h * 0.06, w * 0.4, h * 0.16, "老旧小区改造", 8);
                   }});
    // The community canteen's counter: bowls of hot food, an elder with a stick and a tray.
    all.push_back({"news_canteen.jpg", 160, 90,
                   stationStory(rgb(252, 240, 222), "社区食堂", [](cairo_t* cr, double w, double h) {
                       colour(cr, rgb(200, 205, 212));
                       cairo_rectangle(cr, w * 0.16, h * 0.56, w * 0.42, h * 0.24);
                       cairo_fill(cr);
                       colour(cr, rgb(225, 228, 232));
                       // The counter's top is 0.02w wider than the body on both sides and reaches
                       // down to 0.57h, over the body's upper edge at 0.56h, so no seam shows
                       // between them.
                       cairo_rectangle(cr, w * 0.14, h * 0.52, w * 0.46, h * 0.05);
                       cairo_fill(cr);
                       const Rgb dishes[] = {kOrange, kGreen, kRed, rgb(160, 110, 60)};
                       // Four bowls 0.11w apart, at 0.22w, 0.33w, 0.44w and 0.55w, all over the
                       // counter. The bound must match the number of dishes above.
                       for (int i = 0; i < 4; ++i) {
                           const double cx = w * (0.22 + i * 0.11), cy = h * 0.5;
                           colour(cr, dishes[i]);
                           // With y pointing down, pi to 2 pi is the upper half circle: this is
                           // the heap of food. The bowl below uses 0 to pi, the lower half about
                           // the same centre, and its larger radius, 7.5 against 6, makes a rim
                           // beside the food.
                           cairo_arc(cr, cx, cy - 1, 6, kPi, 2 * kPi);
                           cairo_fill(cr);
                           colour(cr, kWhite);
                           cairo_arc(cr, cx, cy - 1, 7.5, 0, kPi);
                           cairo_fill(cr);
                           pen(cr, rgb(180, 180, 185), 0.5, 0.8);
                           for (double dx : {-2.5, 2.5}) {
                               // A new start for each wisp. The curve swings 2 units left, then 2
                               // right, and ends 8 units above where it began, at the same x.
                               cairo_move_to(cr, cx + dx, cy - 8);
                               cairo_curve_to(cr, cx + dx - 2, cy - 11, cx + dx + 2, cy - 13, cx + dx,
                                              cy - 16);
                               cairo_stroke(cr);
                           }
                       }
                       // The elder: grey hair, a stick.
                       person(cr, w * 0.72, h * 0.62, 17, rgb(120, 90, 150));
                       colour(cr, rgb(220, 220, 220));
                       // The hair is a half circle placed by the figure's size: both the offset
                       // and the radius are 17 * 0.36 = 6.12. The 17 repeats the size given to
                       // person, so the two must be changed together or the hair leaves the head.
                       cairo_arc(cr, w * 0.72, h * 0.62 - 17 * 0.36, 17 * 0.36, kPi, 2 * kPi);
                       cairo_fill(cr);
                       pen(cr, rgb(130, 95, 60), 1.4);
                       line(cr, w * 0.82, h * 0.62, w * 0.83, h * 0.8);
                       cairo_arc(cr, w * 0.805, h * 0.62, 1.5, kPi, 2 * kPi);
                       cairo_stroke(cr);
                   })});
    // The stage of the year-end concert: beams of light, singers at their microphones, the crowd's
    // glow sticks. Wide, as its row shows it.
    all.push_back({"news_concert.jpg", 160, 40, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, night, rgb(60, 30, 90));
                       // One height for the foot of the beams, the stage boards and the singers,
                       // 30.4 at a height of 40, so that the singers stand where the light lands.
                       const double stage = h * 0.76;
                       // Position and colour of the singers. Both loops read this list, so a
                       // singer and the beam above share the place and the colour.
                       const std::pair<double, Rgb> singers[] = {
                           {0.22, rgb(255, 120, 170)}, {0.5, rgb(255, 210, 90)}, {0.78, rgb(90, 220, 240)}};
                       for (const auto& [x, c] : singers) {
                           // The beam widens from 6 units at the top to 40 at the stage. At 160
                           // wide the beams cover 15.2 to 55.2, 60 to 100 and 104.8 to 144.8, so
                           // they do not overlap and none gets brighter where two would cross.
                           cairo_move_to(cr, w * x - 3, 0);
                           cairo_line_to(cr, w * x + 3, 0);
                           cairo_line_to(cr, w * x + 20, stage);
                           cairo_line_to(cr, w * x - 20, stage);
                           cairo_close_path(cr);
                           // At a quarter of full strength the night gradient stays visible
                           // through the light. The beams are also drawn before the stage and the
                           // singers, which therefore keep their full colours.
                           colour(cr, c, 0.25);
                           cairo_fill(cr);
                       }
                       colour(cr, rgb(110, 70, 140));
                       cairo_rectangle(cr, 0, stage, w, h * 0.05);
                       cairo_fill(cr);
                       for (const auto& [x, c] : singers)
                           singer(cr, w * x, stage, 22, c);
                       for (double x = 4; x < w; x += 9) {
                           // Makes the row of heads uneven without random numbers, so the picture
                           // comes out the same each time. The remainder lies between 0 and 3,
                           // which puts y between 0.92h and 0.95h; for x = 4 it is 1.48, giving
                           // 0.9352h.
                           const double y = h * (0.95 - std::fmod(x * 0.37, 3) * 0.01);
                           person(cr, x, y, 5, rgb(10, 10, 20));
                           if (int(x) % 3 == 1) {
                               // The step of 9 is odd, so neighbours alternate between even and
                               // odd x and thus between the two colours: pink at 4, blue at 13,
                               // pink at 22. An even step would give the whole row one colour.
                               pen(cr, int(x) % 2 ? rgb(90, 230, 255) : rgb(255, 120, 200), 1);
                               // The stick starts beside the figure and rises 5 units, with its
                               // lower end 2 units to the right of x.
                               line(cr, x + 2, y - 2, x + 4, y - 7);
                           }
                       }
                       // The banner comes last because the middle beam passes behind it. Its text
                       // is centred at 0.15h, halfway between the edges at 0.05h and 0.25h.
                       roundedRect(cr, w * 0.34, h * 0.05, w * 0.32, h * 0.2, 2);
                       colour(cr, rgb(150, 30, 60));
                       cairo_fill(cr);
                       words(cr, "跨年演唱会", w * 0.5, h * 0.15, 6, rgb(255, 220, 120), true);
                   }});
    // A cinema: the lit screen with the clapperboard and "贺岁档", rows of seats with the audience.
    all.push_back({"news_films.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(40, 20, 30), rgb(20, 10, 16));
                       colour(cr, rgb(140, 20, 30));
                       // Both curtains go into one path and are filled together. They end at 0.12w
                       // and start at 0.88w, which leaves 0.04w of dark wall on either side of the
                       // screen.
                       cairo_rectangle(cr, 0, 0, w * 0.12, h * 0.7);
                       cairo_rectangle(cr, w * 0.88, 0, w * 0.12, h * 0.7);
                       cairo_fill(cr);
                       roundedRect(cr, w * 0.16, h * 0.08, w * 0.68, h * 0.5, 2);
                       colour(cr, rgb(250, 240, 210));
                       cairo_fill(cr);
                       // The clapperboard.
                       const double bx = w * 0.24, by = h * 0.24, bw = w * 0.18, bh = h * 0.26;
                       colour(cr, rgb(40, 40, 46));
                       cairo_rectangle(cr, bx, by, bw, bh);
                       cairo_fill(cr);
                       // The clapper is built in a turned coordinate system with its origin at the
                       // board's upper left corner, which acts as the hinge. The turn of -0.3
                       // radians, about 17 degrees, lifts the right end because y points down.
                       cairo_save(cr);
                       cairo_translate(cr, bx, by);
                       cairo_rotate(cr, -0.3);
                       cairo_rectangle(cr, 0, -bh * 0.28, bw, bh * 0.24);
                       // Restoring before the fill removes the turn for the stripes and texts that
                       // follow. The rectangle keeps its slant, since cairo fixed its points when
                       // they were added.
                       cairo_restore(cr);
                       cairo_fill(cr);
                       colour(cr, kWhite);
                       // Four slanted stripes a quarter of the board's width apart, starting at
                       // 0.05, 0.3, 0.55 and 0.8 of it. The relative lines draw the same shape
                       // from whatever start the loop has set.
                       for (int i = 0; i < 4; ++i) {
                           cairo_move_to(cr, bx + bw * (0.05 + i * 0.25), by + bh * 0.02);
                           cairo_rel_line_to(cr, bw * 0.12, 0);
                           cairo_rel_line_to(cr, -bw * 0.08, bh * 0.16);
                           cairo_rel_line_to(cr, -bw * 0.12, 0);
                           cairo_close_path(cr);
                       }
                       // One fill for the four stripes; each was closed and begun with its own
                       // move, so they stay separate shapes.
                       cairo_fill(cr);
                       words(cr, "贺岁档", w * 0.62, h * 0.3, 13, kRed, true);
                       words(cr, "元旦上映", w * 0.62, h * 0.46, 7, rgb(120, 60, 40));
                       for (int row = 0; row < 2; ++row)
                           for (double x = 6 + row * 6; x < w; x += 13) {
                               const double y = h * (0.74 + row * 0.16);
                               roundedRect(cr, x - 5, y, 10, h * 0.14, 2);
                               colour(cr, rgb(170, 30, 40));
                               cairo_fill(cr);
                               // The viewer comes after the seat and is placed one unit above its
                               // top edge; drawn the other way round, the seat would cover part of
                               // the figure.
                               person(cr, x, y - 1, 5, rgb(10, 6, 10));
                           }
                   }});
    // The culture festival: the opening under lanterns, a painting show, the fair of crafts.
    all.push_back({"news_festival_opening.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       // The night sky goes down first; fireworks, lanterns, banner, stage,
                       // dancers and audience follow in that order, from far to near.
                       fillGradient(cr, w, h, rgb(40, 40, 90), rgb(90, 50, 90));
                       for (auto [x, y, c] :
                            {std::tuple{0.2, 0.2, kOrange}, std::tuple{0.8, 0.16, rgb(255, 120, 160)},
                             std::tuple{0.5, 0.1, rgb(255, 220, 90)}}) {
                           pen(cr, c, 0.8);
                           // Twelve rays 30 degrees apart, running from 4 to 10 units from the
                           // middle, which leaves the burst hollow. For k = 0 the ray lies level
                           // to the right; for k = 3 it points down.
                           for (int k = 0; k < 12; ++k) {
                               const double a = k * kPi / 6;
                               line(cr, w * x + 4 * std::cos(a), h * y + 4 * std::sin(a),
                                    w * x + 10 * std::cos(a), h * y + 10 * std::sin(a));
                           }
                       }
                       pen(cr, rgb(120, 60, 30), 0.6);
                       line(cr, 0, h * 0.3, w, h * 0.3);
                       // Seven lanterns, from 0.08w to 0.92w in steps of 0.14w, hung on the cord's
                       // height of 0.3h. The cord is drawn first so that the lanterns cover it.
                       for (double x = 0.08; x < 1; x += 0.14)
                           lantern(cr, w * x, h * 0.3, 7);
                       // The banner spans 0.42h to 0.58h, so h * 0.5 for the text is its middle;
                       // moving one means moving the other.
                       roundedRect(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.16, 2);
                       colour(cr, rgb(200, 40, 40));
                       cairo_fill(cr);
                       words(cr, "城市文化节 开幕", w / 2, h * 0.5, 9, rgb(255, 220, 120), true);
                       colour(cr, rgb(160, 30, 40));
                       cairo_rectangle(cr, w * 0.06, h * 0.8, w * 0.88, h * 0.2);
                       cairo_fill(cr);
                       // Dancers in the festival's colours on the stage, the audience's heads before it.
                       for (auto [x, c] : {std::pair{0.32, kOrange}, std::pair{0.5, rgb(255, 210, 90)},
                                           std::pair{0.68, rgb(255, 120, 170)}}) {
                           person(cr, w * x, h * 0.7, 12, c);
                           pen(cr, c, 1.5);
                           // The arms begin 7 units to either side of the body and end 12 out and
                           // 0.1h higher, which at 90 high is a rise of 9 units.
                           line(cr, w * x - 7, h * 0.7, w * x - 12, h * 0.6);
                           line(cr, w * x + 7, h * 0.7, w * x + 12, h * 0.6);
                       }
                       // Eleven heads from 0.04w to 0.94w. Their base is at 0.98h, almost on the
                       // lower edge, which puts the audience in front of the stage.
                       for (double x = 0.04; x < 1; x += 0.09)
                           person(cr, w * x, h * 0.98, 7, rgb(30, 24, 40));
                   }});
    all.push_back(
        {"news_festival_gallery.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
             fillGradient(cr, w, h, rgb(246, 244, 240), rgb(226, 222, 214));
             colour(cr, rgb(170, 150, 120));
             cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
             cairo_fill(cr);
             struct Frame {
                 // Place and size as shares of the whole picture, not units; top and bottom are
                 // the colours of the painted sky and land.
                 double x, y, fw, fh;
                 Rgb top, bottom;
             };
             const Frame frames[] = {{0.08, 0.2, 0.24, 0.34, rgb(120, 180, 230), rgb(60, 140, 80)},
                                     {0.38, 0.14, 0.24, 0.42, rgb(250, 190, 120), rgb(200, 80, 60)},
                                     {0.68, 0.2, 0.24, 0.34, rgb(60, 60, 120), rgb(240, 210, 120)}};
             for (const auto& f : frames) {
                 colour(cr, rgb(150, 110, 60));
                 // The wooden frame is a rectangle 2 units larger on all sides. The painting is
                 // laid over it, leaving that border visible.
                 cairo_rectangle(cr, w * f.x - 2, h * f.y - 2, w * f.fw + 4, h * f.fh + 4);
                 cairo_fill(cr);
                 // Clip and origin hold for one painting only. A clip can only shrink, so without
                 // the matching restore the second painting would be limited to the area of the
                 // first and would not appear.
                 cairo_save(cr);
                 cairo_rectangle(cr, w * f.x, h * f.y, w * f.fw, h * f.fh);
                 cairo_clip(cr);
                 // From here the painting's own upper left corner is (0, 0), which lets the same
                 // hill be drawn in frames of any place and size.
                 cairo_translate(cr, w * f.x, h * f.y);
                 // The same colour at both ends gives a flat sky without a gradient.
                 fillGradient(cr, w * f.fw, h * f.fh * 0.6, f.top, f.top);
                 colour(cr, f.bottom);
                 // The land rises from 0.6 of the frame's height at the left edge to a peak at
                 // 0.35, then falls to 0.65 at the right edge. The last two corners take it down
                 // to the bottom.
                 cairo_move_to(cr, 0, h * f.fh);
                 cairo_line_to(cr, 0, h * f.fh * 0.6);
                 cairo_line_to(cr, w * f.fw * 0.4, h * f.fh * 0.35);
                 cairo_line_to(cr, w * f.fw, h * f.fh * 0.65);
                 cairo_line_to(cr, w * f.fw, h * f.fh);
                 cairo_close_path(cr);
                 cairo_fill(cr);
                 cairo_restore(cr);
             }
             // The visitors are drawn after the paintings and stand at 0.84h, on the floor that
             // begins at 0.82h, so they are in front of the wall.
             for (auto [x, c] : {std::pair{0.24, kBlue}, std::pair{0.56, kRed}, std::pair{0.8, kTeal}})
                 person(cr, w * x, h * 0.84, 13, c);
         }});
    all.push_back(
        {"news_festival_fair.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
             fillGradient(cr, w, h, sky, rgb(215, 236, 250));
             colour(cr, rgb(215, 205, 190));
             cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
             cairo_fill(cr);
             pen(cr, rgb(120, 60, 30), 0.6);
             line(cr, 0, h * 0.12, w, h * 0.12);
             // Five lanterns, at 0.1w to 0.9w in steps of 0.2w, on the cord drawn just before.
             for (double x = 0.1; x < 1; x += 0.2)
                 lantern(cr, w * x, h * 0.12, 5);
             // Three equal stalls 0.28w wide with 0.04w between them and at both sides: 0.04w to
             // 0.32w, 0.36w to 0.64w and 0.68w to 0.96w. They end at 0.34h + 0.44h = 0.78h, the
             // line where the ground starts.
             stall(cr, w * 0.04, h * 0.34, w * 0.28, h * 0.44, kRed);
             stall(cr, w * 0.36, h * 0.34, w * 0.28, h * 0.44, kBlue);
             stall(cr, w * 0.68, h * 0.34, w * 0.28, h * 0.44, kGreen);
             for (auto [x, c] : {std::pair{0.18, kPurple}, std::pair{0.5, kOrange}, std::pair{0.84, kTeal}})
                 person(cr, w * x, h * 0.9, 10, c);
         }});
    // The picture channel: a camera before a fan of photos.
    all.push_back({"news_photos.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(236, 240, 246), rgb(210, 218, 230));
                       const Rgb scenes[] = {rgb(120, 190, 240), rgb(250, 180, 90), rgb(120, 200, 140)};
                       for (int i = 0; i < 3; ++i) {
                           // Saved and restored for each photo, since turns add up: without it the
                           // second photo would be turned from the first one's position and not
                           // from the middle.
                           cairo_save(cr);
                           cairo_translate(cr, w * 0.5, h * 0.5);
                           // i - 1 gives -1, 0 and 1, so the photos lean about 16 degrees left,
                           // not at all, and 16 degrees right. The same factor moves them sideways
                           // by 0.16w, and together this opens the fan.
                           cairo_rotate(cr, (i - 1) * 0.28);
                           colour(cr, kWhite);
                           cairo_rectangle(cr, -w * 0.17 + (i - 1) * w * 0.16, -h * 0.36, w * 0.22, h * 0.5);
                           cairo_fill(cr);
                           colour(cr, scenes[i]);
                           // The image leaves 0.01w of white at the sides and 0.02h at the top,
                           // but 0.12h at the bottom, the broad lower margin of an instant print.
                           cairo_rectangle(cr, -w * 0.16 + (i - 1) * w * 0.16, -h * 0.34, w * 0.2, h * 0.36);
                           cairo_fill(cr);
                           cairo_restore(cr);
                       }
                       // The camera.
                       const double cx = w * 0.5, cy = h * 0.66;
                       roundedRect(cr, cx - 24, cy - 14, 48, 30, 4);
                       colour(cr, rgb(50, 54, 64));
                       cairo_fill(cr);
                       // The hump on top reaches from 19 to 13 units above the camera's centre,
                       // one unit into the body that begins at 14, so the two shapes merge.
                       roundedRect(cr, cx - 10, cy - 19, 20, 6, 2);
                       cairo_fill(cr);
                       colour(cr, kWhite);
                       cairo_arc(cr, cx, cy + 1, 11, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, rgb(40, 90, 140));
                       // A radius of 8 inside the white disc of 11 leaves a ring 3 units wide
                       // round the lens. The small pale spot that follows is set up and to the
                       // left, as a reflection.
                       cairo_arc(cr, cx, cy + 1, 8, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, kWhite, 0.6);
                       cairo_arc(cr, cx - 3, cy - 2, 2.2, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, kOrange);
                       cairo_arc(cr, cx + 18, cy - 8, 2, 0, 2 * kPi);
                       cairo_fill(cr);
                   }});
    // The finance channel: a rising chart over a stack of coins.
    all.push_back({"news_finance.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(232, 242, 250), rgb(205, 222, 238));
                       pen(cr, rgb(150, 160, 175), 0.6);
                       for (double y = 0.2; y < 0.85; y += 0.13)
                           line(cr, w * 0.12, h * y, w * 0.88, h * y);
                       // Bar heights as shares of h, all standing on 0.84h. The loop's bound of 5
                       // and the red of i == 4 for the last bar go with this list.
                       const double bars[] = {0.3, 0.42, 0.36, 0.52, 0.6};
                       for (int i = 0; i < 5; ++i) {
                           colour(cr, i == 4 ? kRed : kBlue, 0.85);
                           cairo_rectangle(cr, w * (0.16 + i * 0.1), h * (0.84 - bars[i]), w * 0.06,
                                           h * bars[i]);
                           cairo_fill(cr);
                       }
                       pen(cr, kRed, 2);
                       // The first four points lie over the middles of their bars, 0.16w + 0.03w =
                       // 0.19w and so on, 0.02h to 0.04h above the tops. The first bar ends at
                       // 0.54h and the line starts at 0.5h. New bar heights therefore need new
                       // points here.
                       cairo_move_to(cr, w * 0.19, h * 0.5);
                       cairo_line_to(cr, w * 0.29, h * 0.4);
                       cairo_line_to(cr, w * 0.39, h * 0.44);
                       cairo_line_to(cr, w * 0.49, h * 0.28);
                       cairo_line_to(cr, w * 0.57, h * 0.18);
                       cairo_stroke(cr);
                       colour(cr, kRed);
                       // The arrowhead's tip is at (0.6w, 0.12h). The line ends at (0.57w, 0.18h),
                       // inside this triangle, so its blunt end is hidden under the red.
                       cairo_move_to(cr, w * 0.6, h * 0.12);
                       cairo_line_to(cr, w * 0.61, h * 0.24);
                       cairo_line_to(cr, w * 0.53, h * 0.16);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       for (int i = 0; i < 4; ++i) {
                           // The coins are laid from the bottom up, 0.07h apart, and each one
                           // covers part of the one beneath. At 90 high the step is 6.3 and a
                           // coin's half height 4.4, so the ellipses overlap and read as a stack.
                           ellipse(cr, w * 0.76, h * (0.8 - i * 0.07), 11, 11 * 0.4);
                           colour(cr, rgb(230, 170, 30));
                           // The outline needs the same ellipse, so the fill must keep the path.
                           cairo_fill_preserve(cr);
                           pen(cr, rgb(190, 130, 20), 0.6);
                           cairo_stroke(cr);
                       }
                       colour(cr, rgb(250, 200, 50));
                       cairo_arc(cr, w * 0.76, h * 0.4, 10, 0, 2 * kPi);
                       cairo_fill(cr);
                       words(cr, "¥", w * 0.76, h * 0.4, 12, rgb(190, 120, 20), true);
                   }});
    // The sports channel: a running track round a pitch, a ball on it.
    all.push_back({"news_sports.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, sky, rgb(215, 236, 250));
                       colour(cr, rgb(200, 80, 60));
                       // The track is wider and taller than the picture: it starts 0.1w to the
                       // left, ends 0.1w past the right edge and reaches down to 1.2h. Only its
                       // upper part is seen, which makes it look larger than the view.
                       roundedRect(cr, -w * 0.1, h * 0.3, w * 1.2, h * 0.9, h * 0.4);
                       cairo_fill(cr);
                       pen(cr, kWhite, 0.6);
                       for (int k = 1; k < 4; ++k) {
                           // Each lane line lies 3 units further in on all sides and its corner
                           // radius shrinks by the same 3. The bends thus keep a common centre and
                           // the lanes an even width: for h = 90 the radii are 36 at the edge,
                           // then 33, 30 and 27.
                           roundedRect(cr, -w * 0.1 + k * 3, h * 0.3 + k * 3, w * 1.2 - k * 6,
                                       h * 0.9 - k * 6, h * 0.4 - k * 3);
                           cairo_stroke(cr);
                       }
                       colour(cr, rgb(80, 170, 80));
                       // The pitch starts at 0.44h, 39.6 at a height of 90, just inside the
                       // innermost lane line at 27 + 9 = 36.
                       roundedRect(cr, w * 0.02, h * 0.44, w * 0.96, h * 0.7, h * 0.3);
                       cairo_fill(cr);
                       pen(cr, kWhite, 0.8);
                       line(cr, w * 0.5, h * 0.44, w * 0.5, h);
                       cairo_arc(cr, w * 0.5, h * 0.78, 10, 0, 2 * kPi);
                       cairo_stroke(cr);
                       // The ball.
                       const double bx = w * 0.34, by = h * 0.68, r = 9;
                       colour(cr, kWhite);
                       cairo_arc(cr, bx, by, r, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, rgb(40, 40, 46));
                       cairo_new_sub_path(cr);
                       for (int k = 0; k < 5; ++k) {
                           // Five corners 72 degrees apart. The start at -90 degrees is straight
                           // up, because y points down, so the dark patch stands on a flat side.
                           const double a = -kPi / 2 + k * 2 * kPi / 5;
                           if (k == 0)
                               cairo_move_to(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a));
                           else
                               cairo_line_to(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a));
                       }
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       pen(cr, rgb(40, 40, 46), 0.6);
                       // The rim is stroked after the white and the patch, so neither fill can
                       // cover its inner half.
                       cairo_arc(cr, bx, by, r, 0, 2 * kPi);
                       cairo_stroke(cr);
                       for (int k = 0; k < 5; ++k) {
                           const double a = -kPi / 2 + k * 2 * kPi / 5;
                           // The seams use the same angles and the same 0.38r as the patch, so
                           // they start at its corners; from 3.42 units they run out to the rim at
                           // 9. Changing the patch's size means changing it here too.
                           line(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a),
                                bx + r * std::cos(a), by + r * std::sin(a));
                       }
                       for (double x : {0.12, 0.2})
                           person(cr, w * x, h * 0.36, 9, kBlue);
                       // The runners are placed at 0.36h, between the track's edge at 0.3h and the
                       // pitch at 0.44h. They are drawn last so that the lane lines do not cross
                       // them.
                       person(cr, w * 0.7, h * 0.36, 9, kRed);
                   }});
}

} // namespace drawart
