// Every picture of the peer's web site, in the order its fixtures name them.
#include "Paint.h"

#include <cmath>

namespace drawart {

// Builds the whole list in one pass. Each entry pairs a file name and a size in points with a
// closure that draws nothing until it is called with a context, a width and a height. Some
// closures paint their scene directly, others come ready made from banner, advert, tile or
// screenshot, and the other families append their own entries through the reference to the list. A
// last loop over the finished list fills in the shown width wherever an entry left it at 0, so new
// entries belong before that loop.
std::vector<Picture> peerPictures() {
    std::vector<Picture> all;
    // The scenes that use these capture them by value, because the closures outlive this
    // function's locals.
    const Rgb sky = rgb(120, 190, 240), dusk = rgb(24, 30, 62);
    // News: a train in at a platform by day; the station hall with passengers; the city at night
    // with a lit train on the viaduct.
    all.push_back({"news_10231.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       // Painting runs from back to front: sky, skyline, platform, train, edge
                       // line, people. Each step covers what lies under it, so the order matters.
                       fillGradient(cr, w, h, sky, rgb(210, 235, 250));
                       skyline(cr, w, h * 0.5, h * 0.35, false);
                       colour(cr, rgb(180, 180, 185));
                       cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
                       cairo_fill(cr);
                       // The cars run off both sides so that the train seems longer than the
                       // frame. At 160 points wide the first spans -10 to 110 and the second 105.6
                       // to 225.6, which overlaps them slightly and leaves no gap.
                       trainCar(cr, -10, h * 0.3, w * 0.75, h * 0.42, kWhite, kGreen, rgb(60, 90, 120));
                       trainCar(cr, w * 0.66, h * 0.3, w * 0.75, h * 0.42, kWhite, kGreen, rgb(60, 90, 120));
                       colour(cr, rgb(230, 200, 60));
                       // The strip starts at 0.8 h, below the cars' lower edge at 0.72 h, so it
                       // stays clear of the train.
                       cairo_rectangle(cr, 0, h * 0.8, w, 2);
                       cairo_fill(cr);
                       for (double x : {0.2, 0.45, 0.8})
                           person(cr, w * x, h * 0.86, 9, rgb(70, 80, 100));
                   }});
    all.push_back({"news_10232.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(236, 240, 244), rgb(200, 206, 214));
                       colour(cr, rgb(170, 176, 186));
                       for (double x : {0.12, 0.5, 0.88}) {
                           // The 4 taken off x centres the 8-point pillar on its fraction of the
                           // width, and its foot at 0.8 h meets the floor painted below.
                           cairo_rectangle(cr, w * x - 4, 0, 8, h * 0.8);
                           cairo_fill(cr);
                       }
                       // The line sign over the gates.
                       lineSign(cr, w * 0.3, h * 0.1, w * 0.4, h * 0.18, "2号线  →", 9);
                       colour(cr, rgb(150, 150, 155));
                       cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
                       cairo_fill(cr);
                       const Rgb coats[] = {kBlue, kRed, kOrange, kTeal, kPurple, rgb(80, 80, 90)};
                       // The bound must match the number of coats. Odd figures stand 0.08 h lower,
                       // which breaks the row into two: at 90 points high the centres alternate
                       // between 55.8 and 63.
                       for (int i = 0; i < 6; ++i)
                           person(cr, w * (0.1 + i * 0.16), h * (0.62 + (i % 2) * 0.08), 13, coats[i]);
                   }});
    all.push_back({"gallery_20015.jpg", 160, 100, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, dusk, rgb(70, 60, 110));
                       colour(cr, kWhite, 0.9);
                       // The moon is painted before the skyline, so buildings that reach it cover
                       // it.
                       cairo_arc(cr, w * 0.82, h * 0.18, 6, 0, 2 * kPi);
                       cairo_fill(cr);
                       skyline(cr, w, h * 0.7, h * 0.6, true);
                       colour(cr, rgb(20, 20, 30));
                       // The deck and its piers gather in one path and are filled together after
                       // the loop. At 160 points wide the piers start at 8, 36, 64, 92, 120 and
                       // 148.
                       cairo_rectangle(cr, 0, h * 0.7, w, 4);
                       for (double x = 8; x < w; x += 28)
                           cairo_rectangle(cr, x, h * 0.7, 5, h * 0.3);
                       cairo_fill(cr);
                       // The car's lower edge is 0.54 h + 0.16 h = 0.7 h, the top of the deck, so
                       // the train rests on the viaduct. Move the two together.
                       trainCar(cr, w * 0.08, h * 0.54, w * 0.5, h * 0.16, rgb(200, 205, 215), kGreen,
                                rgb(255, 220, 130));
                       trainCar(cr, w * 0.6, h * 0.54, w * 0.5, h * 0.16, rgb(200, 205, 215), kGreen,
                                rgb(255, 220, 130));
                   }});
    // Adverts on the Wi-Fi tab, in the news lists and before the free time.
    auto cupPicture = [](cairo_t* cr, double cx, double cy, double s) {
        cup(cr, cx, cy - s * 0.3, s * 0.7, kWhite);
    };
    auto notePicture = [](cairo_t* cr, double cx, double cy, double s) {
        // For both notes the vertical offset and the size add up to cy + 0.2 s, so the larger one
        // starts higher; change a size and its offset together.
        note(cr, cx - s * 0.45, cy - s * 0.4, s * 0.6, kWhite);
        note(cr, cx, cy - s * 0.5, s * 0.7, kWhite);
    };
    auto wifiPicture = [](cairo_t* cr, double cx, double cy, double s) {
        // This picture serves banners of 40 and of 20 points high, so even the pen is a fraction
        // of s.
        pen(cr, kWhite, s * 0.09);
        // The glyph is placed by its dot, not its middle. Its outer arc has a radius of 0.84 * 0.9
        // s, about 0.76 s, so starting 0.3 s below cy brings its top to about 0.46 s above and
        // roughly centres the whole.
        wifiGlyph(cr, cx, cy + s * 0.3, s * 0.9, s * 0.09);
    };
    all.push_back(
        {"banner_top_1.jpg", 160, 40,
         banner(rgb(250, 150, 60), rgb(225, 90, 40), cupPicture, "冬日暖饮 第二杯半价", "各站便利店")});
    all.push_back(
        {"banner_top_2.jpg", 160, 40,
         banner(rgb(150, 100, 225), rgb(100, 60, 180), notePicture, "新年音乐会", "门票抢购 专列直达")});
    // The same offer in the news carousel, whose frame is twice as wide as high and whose caption bar
    // covers the foot of the picture: the cup on the left, the words beside it above the bar.
    all.push_back({"carousel_ad_1.jpg", 160, 80, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(250, 150, 60), rgb(225, 90, 40));
                       cup(cr, w * 0.2, h * 0.3, 30, kWhite);
                       words(cr, "冬日暖饮", w * 0.66, h * 0.24, 17, kWhite, true);
                       words(cr, "第二杯半价", w * 0.66, h * 0.48, 14, kWhite, true);
                       // The 0 is the wrap width, meaning no wrapping; it is passed only to reach
                       // the alpha after it.
                       words(cr, "各站便利店", w * 0.66, h * 0.68, 8, kWhite, false, 0, 0.9);
                   }});
    all.push_back({"banner_bottom_1.jpg", 160, 40,
                   banner(rgb(70, 195, 90), kDarkGreen, wifiPicture, "车站WiFi 免费畅享", "")});
    all.push_back({"search_ad.jpg", 150, 20,
                   banner(rgb(60, 160, 230), rgb(30, 110, 200), wifiPicture, "乘车出行 一搜就到", "")});
    all.push_back({"extend_offer.jpg", 140, 80, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(70, 195, 90), kDarkGreen);
                       // A clock face showing the half hour gained.
                       double cx = h * 0.36, cy = h / 2, r = h * 0.26;
                       colour(cr, kWhite);
                       cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, kOrange);
                       // Starting at the centre turns the arc into a wedge. From -90 to 90 degrees
                       // it sweeps clockwise from twelve to six, the right half of the dial, which
                       // is thirty minutes.
                       cairo_move_to(cr, cx, cy);
                       cairo_arc(cr, cx, cy, r * 0.86, -kPi / 2, kPi / 2);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       // The words are centred in the space beside the clock. The dial ends at
                       // 0.36 h + 0.26 h = 0.62 h, and 0.66 h leaves a small gap; at 140 by 80 the
                       // middle is (52.8 + 140) / 2 = 96.4.
                       const double right = (h * 0.66 + w) / 2;
                       words(cr, "续时半小时", right, h * 0.38, 13, kWhite, true);
                       words(cr, "看一段广告即可继续上网", right, h * 0.64, 7.5, kWhite);
                   }});
    // An advert's picture gets only a centre and no size, so the measures in these lambdas are
    // plain points chosen for a width of 160.
    all.push_back({"preroll_1.jpg", 160, kFullScreenHeight,
                   advert(
                       rgb(120, 80, 60), rgb(60, 40, 30),
                       [](cairo_t* cr, double cx, double cy) { cup(cr, cx, cy - 4, 50, kWhite); },
                       "早安咖啡套餐", "咖啡加三明治 只要9.9元", "每日7:00至10:00 各换乘站咖啡角")});
    all.push_back({"preroll_2.jpg", 160, kFullScreenHeight,
                   advert(
                       rgb(60, 170, 200), rgb(30, 110, 160),
                       [](cairo_t* cr, double cx, double cy) { book(cr, cx, cy, 70, kWhite); }, "地铁图书角",
                       "扫码借书 到站归还", "全线网48个车站 免押金借阅")});
    all.push_back({"preroll_extend.jpg", 160, kFullScreenHeight,
                   advert(
                       rgb(150, 100, 225), rgb(90, 50, 170),
                       [](cairo_t* cr, double cx, double cy) {
                           // As in the banner, offset and size add up to the same level for both
                           // notes, here cy + 12.
                           note(cr, cx - 30, cy - 28, 40, kWhite);
                           note(cr, cx + 2, cy - 36, 48, kWhite);
                       },
                       "新年音乐会", "乘地铁专列 直达音乐厅", "城市音乐厅 晚8点开演")});
    all.push_back({"launch_ad_old.jpg", 160, 240,
                   advert(
                       rgb(240, 170, 60), rgb(200, 110, 40),
                       [](cairo_t* cr, double cx, double cy) {
                           colour(cr, kWhite);
                           cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
                           cairo_fill(cr);
                           pen(cr, kWhite, 3);
                           for (int k = 0; k < 8; ++k) {
                               double a = k * kPi / 4;
                               // Rays run from 30 to 38 points out, every 45 degrees, which leaves
                               // a gap around the disc of radius 22. The round caps add 1.5 points
                               // at each end.
                               line(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a), cx + 38 * std::cos(a),
                                    cy + 38 * std::sin(a));
                           }
                       },
                       "金秋出行季", "周末乘地铁 畅游城市公园", "10月1日至10月31日")});
    // The recommended apps: section headers, the topic, the apps' icons.
    auto header = [](Rgb c, std::function<void(cairo_t*, double, double, double)> picture, const char* text,
                     const char* small) {
        // The lower colour is the upper one with each channel at 80 percent, so a header needs
        // just one colour: kOrange (245, 140, 30) shades to (196, 112, 24).
        return banner(c, Rgb{c.r * 0.8, c.g * 0.8, c.b * 0.8}, picture, text, small);
    };
    all.push_back({"apps_header_1.jpg", 160, 50,
                   header(
                       kOrange,
                       [](cairo_t* cr, double cx, double cy, double s) {
                           colour(cr, kWhite);
                           starPath(cr, cx, cy, s * 0.45, s * 0.2);
                           cairo_fill(cr);
                       },
                       "编辑精选", "地铁上最受欢迎的应用")});
    all.push_back({"apps_header_2.jpg", 160, 50,
                   header(
                       kBlue,
                       [](cairo_t* cr, double cx, double cy, double s) {
                           // The window colour repeats the header's own blue, so the windows look
                           // cut out of the white car.
                           trainCar(cr, cx - s * 0.6, cy - s * 0.25, s * 1.2, s * 0.5, kWhite, kGreen, kBlue);
                       },
                       "出行必备", "换乘、打车、骑行一站搞定")});
    all.push_back({"apps_header_3.jpg", 160, 50,
                   header(
                       kPurple,
                       [](cairo_t* cr, double cx, double cy, double s) {
                           colour(cr, kWhite);
                           roundedRect(cr, cx - s * 0.5, cy - s * 0.3, s, s * 0.6, s * 0.28);
                           cairo_fill(cr);
                           colour(cr, kPurple);
                           // The two bars share the centre (cx - 0.21 s, cy) and form a plus sign.
                           // They and the round button are painted in the header's purple over the
                           // white body.
                           cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.04, s * 0.22, s * 0.08);
                           cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.11, s * 0.08, s * 0.22);
                           cairo_fill(cr);
                           // The fill just before emptied the path, so this circle needs no new
                           // sub-path.
                           cairo_arc(cr, cx + s * 0.25, cy, s * 0.07, 0, 2 * kPi);
                           cairo_fill(cr);
                       },
                       "休闲游戏", "碎片时间轻松一下")});
    all.push_back({"apps_topic.jpg", 160, 70, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(60, 190, 170), rgb(30, 140, 140));
                       trainCar(cr, -20, h * 0.52, w * 0.7, h * 0.3, kWhite, kGreen, rgb(40, 110, 120));
                       person(cr, w * 0.78, h * 0.62, 22, kWhite);
                       colour(cr, rgb(40, 40, 50));
                       // The phone is painted after the person so that it lies on top. Its size is
                       // in points while its place follows the picture, so it suits this 160 by 70
                       // frame only.
                       roundedRect(cr, w * 0.83, h * 0.55, 8, 13, 2);
                       cairo_fill(cr);
                       words(cr, "通勤专题", w * 0.36, h * 0.22, 15, kWhite, true);
                       words(cr, "地铁上也能玩转手机", w * 0.36, h * 0.42, 8, kWhite);
                   }});
    // Each family appends to the end of the list, so the order of these calls is the order of the
    // pictures returned.
    appIcons(all);
    goodsPhotos(all);
    galleryPhotos(all);
    storyPictures(all);
    channelPictures(all);
    walkwayPictures(all);
    // The closing 60 is the shown width; being non-zero, it is left alone by the last loop and the
    // logo is drawn 120 pixels across. The pictogram takes its white from the pen that the tile
    // sets.
    all.push_back({"logo.png", 60, 60,
                   tile(kGreen, [](cairo_t* cr, double s) { shopPictogram(cr, s / 2, s / 2, s * 0.6); }),
                   60});
    // The payment method's mark (a wallet with the yuan sign) and the couriers' (a delivery van),
    // marks of at most 60 points as the app icons are.
    all.push_back({"pay_logo.png", 60, 60,
                   tile(kBlue,
                        [](cairo_t* cr, double s) {
                            roundedRect(cr, s * 0.18, s * 0.28, s * 0.64, s * 0.46, s * 0.07);
                            // Uses the white pen left by the tile, 0.07 of its width.
                            cairo_stroke(cr);
                            line(cr, s * 0.18, s * 0.4, s * 0.82, s * 0.4);
                            // The sign sits midway between the flap line at 0.4 s and the wallet's
                            // foot at 0.74 s, which gives 0.57 s.
                            words(cr, "¥", s * 0.5, s * 0.57, s * 0.24, kWhite, true);
                        }),
                   60});
    all.push_back({"courier_logo.png", 60, 60,
                   tile(kOrange,
                        [](cairo_t* cr, double s) {
                            colour(cr, kWhite);
                            cairo_rectangle(cr, s * 0.14, s * 0.3, s * 0.44, s * 0.32);
                            cairo_fill(cr);
                            // The cab starts 0.02 s after the cargo box ends at 0.58 s, and that
                            // gap shows the tile between them. Both end at 0.62 s, and the slope
                            // from 0.74 s to 0.86 s forms the windscreen.
                            cairo_move_to(cr, s * 0.6, s * 0.38);
                            cairo_line_to(cr, s * 0.74, s * 0.38);
                            cairo_line_to(cr, s * 0.86, s * 0.5);
                            cairo_line_to(cr, s * 0.86, s * 0.62);
                            cairo_line_to(cr, s * 0.6, s * 0.62);
                            cairo_close_path(cr);
                            cairo_fill(cr);
                            for (double x : {0.28, 0.72}) {
                                // Keeps the wheels apart, as both are filled by one call after the
                                // loop; otherwise a line would join them. They reach up to 0.6 s
                                // and so overlap the van's lower edge.
                                cairo_new_sub_path(cr);
                                cairo_arc(cr, s * x, s * 0.68, s * 0.08, 0, 2 * kPi);
                            }
                            cairo_fill(cr);
                        }),
                   60});
    // The fixture account's head picture and the photos of its feedback.
    all.push_back({"head_100001.jpg", 60, 60,
                   [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(255, 214, 150), rgb(250, 170, 90));
                       // The drawing scales with w and h, and the entry's shown width of 100
                       // exceeds its own 60 points, so it is drawn 200 pixels across.
                       person(cr, w / 2, h * 0.56, w * 0.42, kWhite);
                   },
                   100});
    all.push_back({"feedback_1.jpg", 100, 150, screenshot(true)});
    all.push_back({"feedback_2.jpg", 100, 150, screenshot(false)});
    all.push_back(launchAdvert());
    // The rest are photos and adverts that may fill the width of a 375-point screen.
    for (Picture& p : all)
        if (p.shown == 0) p.shown = 375;
    // By now no entry has a shown width of 0, so the rule in Paint.h that falls back to a
    // picture's own width does not apply to this list. An entry that gave none is drawn 750 pixels
    // across.
    return all;
}

} // namespace drawart
