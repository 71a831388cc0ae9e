// The bundle's pictures: tab icons, first-run guides, marks, share and discover icons, the about
// logo and the fallback launch picture; and the peer's launch advert, which shares their look.
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drawart {

namespace {

// A first-run guide page: a colour field, a large white pictogram in a ring, a caption and a line
// under it. The last page carries its way in, a white button "立即体验" (the whole page takes the tap).
Draw guidePage(Rgb c, std::function<void(cairo_t*, double, double, double)> pictogram, const char* caption,
               const char* line2, bool last) {
    // The callback copies all the parameters because it runs after this function has returned. The
    // two texts are copied as pointers only, so they must point at text that lives on, as string
    // literals do. The main heights are shares of h, which lets one callback serve pages of
    // different height.
    return [=](cairo_t* cr, double w, double h) {
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
        // The top colour is c with 0.12 added to each channel and capped at 1.0, so a channel of
        // 0.95 gives 1.0 and not 1.07. The field then darkens to plain c at the foot.
        cairo_pattern_add_color_stop_rgb(fill, 0, std::min(1.0, c.r + 0.12), std::min(1.0, c.g + 0.12),
                                         std::min(1.0, c.b + 0.12));
        cairo_pattern_add_color_stop_rgb(fill, 1, c.r, c.g, c.b);
        cairo_set_source(cr, fill);
        cairo_paint(cr);
        // The context took its own reference in cairo_set_source, so this gives up only the one
        // from the create call. Without it a pattern would leak each time a page is drawn.
        cairo_pattern_destroy(fill);
        // On a 320 by 568 page the disc's centre is (160, 187.44) and its radius 86.4. On a 320 by
        // 480 page the centre rises to 158.4 but the radius stays, since r follows the width
        // alone.
        double cx = w / 2, cy = h * 0.33, r = w * 0.27;
        colour(cr, kWhite, 0.18);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        // The pictogram draws with the state set here, so this has to come after the faint disc
        // and before the call. newsPictogram, for one, sets a line width of its own but no colour.
        pen(cr, kWhite, 5);
        pictogram(cr, cx, cy, r);
        words(cr, caption, cx, h * 0.58, 26, kWhite, true);
        // The distance to the caption is a fixed 44 units, whatever the page height: 329.44 and
        // 373.44 on a page 568 high, 278.4 and 322.4 on one 480 high.
        words(cr, line2, cx, h * 0.58 + 44, 15, kWhite, false, w - 40, 0.9);
        if (last) {
            // The button runs from 420.32 to 462.32 on a page 568 high and from 355.2 to 397.2 on
            // one 480 high. The shorter page leaves 32.8 units between the line above and the
            // button, against 46.88, so a longer text or larger type has to be checked there.
            double bw = 150, bh = 42, by = h * 0.74;
            // A corner radius of half the height, 21, turns the short sides into half circles.
            roundedRect(cr, cx - bw / 2, by, bw, bh, bh / 2);
            colour(cr, kWhite);
            cairo_fill(cr);
            // The label takes the page's own colour c, which ties the white button to its
            // background and keeps the text visible on it.
            words(cr, "立即体验", cx, by + bh / 2, 17, c, true);
        }
    };
}

void wifiPictogram(cairo_t* cr, double cx, double cy, double r) {
    // The glyph is anchored below the disc's centre and its stroke grows with the disc: for r =
    // 86.4 the anchor lies 30.24 lower and the stroke is 8.64.
    wifiGlyph(cr, cx, cy + r * 0.35, r * 1.05, r * 0.1);
}

void newsPictogram(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, r * 0.08);
    // The square runs from 0.6r before the centre to 0.6r after it on both axes. Its corners are
    // then about 0.85r from the centre, inside the disc of radius r. The stroke passed is the same
    // 0.08r as the line width set above.
    newsGlyph(cr, cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 0.08);
}

// The news tab's first-run guide: the screen dimmed, a light frame round the part the page points
// at, and what to do there in words, with "点击任意处继续" at the foot.
Draw newsGuide(double top, double bottom, const char* caption) {
    return [=](cairo_t* cr, double w, double h) {
        colour(cr, rgb(0, 0, 0), 0.62);
        // The whole screen and the frame go into one path, so that the single even-odd fill below
        // can tell the inside of the frame from the rest.
        cairo_rectangle(cr, 0, 0, w, h);
        roundedRect(cr, 8, top, w - 16, bottom - top, 6);
        // Under the even-odd rule a point inside both shapes counts as outside, so the dimming
        // leaves the frame's inside clear, whichever way the two outlines run.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        // The fill rule stays in the context until changed, so the default is put back for
        // whatever is filled next.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        pen(cr, kWhite, 2);
        // Six units on, four off. Cairo copies the array during the call, so the temporary vector
        // may end with this statement.
        cairo_set_dash(cr, std::vector<double>{6, 4}.data(), 2, 0);
        roundedRect(cr, 8, top, w - 16, bottom - top, 6);
        cairo_stroke(cr);
        // Zero dashes means a solid line again; otherwise the arrow and the button's outline below
        // would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        // An arrow from the caption up to the frame.
        double ax = w / 2, ay = bottom + 16;
        // The tip stays 16 units under the frame and the shaft is 70 long. For a frame ending at
        // 66 the tip is at 82, the tail at 152 and the caption at 182, so the group moves with the
        // frame.
        line(cr, ax, ay + 70, ax, ay);
        line(cr, ax - 10, ay + 10, ax, ay);
        line(cr, ax + 10, ay + 10, ax, ay);
        words(cr, caption, w / 2, ay + 100, 20, kWhite, true, w - 40);
        double by = h * 0.78;
        // This button is placed by the screen height and not by the frame: on a screen 667 high it
        // starts at 520.26, well below the caption of either guide.
        roundedRect(cr, w / 2 - 80, by, 160, 40, 20);
        pen(cr, kWhite, 1.5);
        cairo_stroke(cr);
        words(cr, "点击任意处继续", w / 2, by + 20, 15, kWhite);
    };
}

} // namespace

// Builds the list in a fixed order and returns it by value. An entry is a name, a size and a
// drawing callback. The callbacks are still used after this function has ended, so what they keep
// must be copied or be a string literal; a reference to a local would dangle.
std::vector<Picture> pictures() {
    std::vector<Picture> all;
    // The tab glyphs scale with the side s but have a fixed stroke. At the 25 units used below,
    // the WiFi glyph gets the anchor (12.5, 20.5) and the size 20.
    auto wifiTab = [](cairo_t* cr, double s) { wifiGlyph(cr, s / 2, s * 0.82, s * 0.8, 2.0); };
    auto newsTab = [](cairo_t* cr, double s) { newsGlyph(cr, 0, 0, s, 1.8); };
    auto findTab = [](cairo_t* cr, double s) { compassGlyph(cr, 0, 0, s, 1.8); };
    // The first pass adds the three plain icons and the second the same three with the suffix, so
    // both states come from one glyph and cannot drift apart in shape.
    for (bool selected : {false, true}) {
        std::string suffix = selected ? "_Selected" : "";
        all.push_back({"TabBar_WiFi" + suffix, 25, 25, tabIcon(selected, wifiTab)});
        all.push_back({"TabBar_News" + suffix, 25, 25, tabIcon(selected, newsTab)});
        all.push_back({"TabBar_Find" + suffix, 25, 25, tabIcon(selected, findTab)});
    }

    struct Guide {
        Rgb colour;
        // A plain function pointer is enough, as the pictograms capture nothing; it converts to
        // the std::function that guidePage takes. The arguments are the context, the disc's centre
        // and its radius.
        void (*pictogram)(cairo_t*, double, double, double);
        const char* caption;
        const char* line2;
    };
    const Guide guides[] = {
        {kGreen, wifiPictogram, "一键免费上网", "在车站和车厢连上免费WiFi\n看完一段短片即可上网"},
        {kBlue, newsPictogram, "出行资讯随身看", "线路动态、城市新闻与精彩图集\n一路不无聊"},
        {kOrange, shopPictogram, "好礼抢不停", "秒杀、抽奖与消费券\n乘车路上也能得实惠"},
    };
    // The bound 3 and the test i == 2 both depend on the length of guides. A fourth page needs
    // both changed, or it would be left out and the button would stay on the third.
    for (int i = 0; i < 3; ++i) {
        const Guide& g = guides[i];
        auto draw = guidePage(g.colour, g.pictogram, g.caption, g.line2, i == 2);
        // One callback serves both sizes, since guidePage works out its layout from the w and h it
        // is given when drawn.
        all.push_back({"introduction_img" + std::to_string(i), 320, 568, draw});
        all.push_back({"introduction_img960_" + std::to_string(i), 320, 480, draw});
    }

    // The second guide's frame begins at 66, exactly where the first one ends, so the two pages
    // point at neighbouring strips 48 and 64 units high.
    all.push_back({"first_start_1", 375, 667, newsGuide(18, 66, "点击频道，切换你想看的资讯")});
    all.push_back({"first_start_2", 375, 667, newsGuide(66, 130, "下拉列表，随时刷新最新内容")});

    all.push_back({"goods_seckill", 30, 15, [](cairo_t* cr, double w, double h) {
                       roundedRect(cr, 0, 0, w, h, 3);
                       colour(cr, kPink);
                       cairo_fill(cr);
                       words(cr, "秒杀", w / 2, h / 2, 10, kWhite, true);
                   }});
    all.push_back({"btn_close", 24, 24, [](cairo_t* cr, double w, double) {
                       // The radius is one unit short of half the width, 11 of 12, which keeps the
                       // disc's smoothed edge inside the picture. The height goes unnamed because
                       // the picture is square and w serves for both.
                       cairo_arc(cr, w / 2, w / 2, w / 2 - 1, 0, 2 * kPi);
                       colour(cr, rgb(0, 0, 0), 0.35);
                       cairo_fill(cr);
                       pen(cr, kWhite, 2);
                       cross(cr, w / 2, w / 2, w * 0.18, 2);
                   }});
    all.push_back({"nodata_img", 100, 100, [](cairo_t* cr, double w, double) {
                       // An open, empty box.
                       pen(cr, kLightGrey, 3);
                       cairo_move_to(cr, w * 0.18, w * 0.5);
                       cairo_line_to(cr, w * 0.18, w * 0.8);
                       cairo_line_to(cr, w * 0.82, w * 0.8);
                       cairo_line_to(cr, w * 0.82, w * 0.5);
                       // Closing the path also draws the edge along the top at half height, from
                       // (82, 50) back to (18, 50). The two flaps start from its ends and lean
                       // outwards.
                       cairo_close_path(cr);
                       cairo_stroke(cr);
                       cairo_move_to(cr, w * 0.18, w * 0.5);
                       cairo_line_to(cr, w * 0.08, w * 0.36);
                       cairo_move_to(cr, w * 0.82, w * 0.5);
                       cairo_line_to(cr, w * 0.92, w * 0.36);
                       cairo_stroke(cr);
                       cairo_move_to(cr, w * 0.38, w * 0.62);
                       cairo_line_to(cr, w * 0.62, w * 0.62);
                       cairo_stroke(cr);
                       // Dots rising out of it: nothing there.
                       colour(cr, kLightGrey);
                       for (double x : {0.4, 0.5, 0.6}) {
                           // The middle dot sits higher, at 22 against 30. The comparison with 0.5
                           // is exact because x is that very literal. Filling inside the loop
                           // matters: cairo_arc joins a new arc to the current point, so one
                           // shared path would link the dots.
                           cairo_arc(cr, w * x, w * (x == 0.5 ? 0.22 : 0.3), 3, 0, 2 * kPi);
                           cairo_fill(cr);
                       }
                   }});

    all.push_back({"search_tips", 100, 100, [](cairo_t* cr, double w, double) {
                       // A magnifier over a page of lines: what the search looks through, before
                       // anything was asked.
                       roundedRect(cr, w * 0.16, w * 0.12, w * 0.52, w * 0.64, 5);
                       colour(cr, kWhite);
                       // The path is kept so that the outline below follows the same page edge; a
                       // plain fill would clear it and leave nothing to stroke.
                       cairo_fill_preserve(cr);
                       pen(cr, kLightGrey, 3);
                       cairo_stroke(cr);
                       pen(cr, kLightGrey, 3);
                       // The third line stops at 44 instead of 58. At its height the lens, centred
                       // on (62, 60) with radius 17, begins near 48, so the short line stays clear
                       // of it.
                       for (double y : {0.26, 0.38, 0.5})
                           line(cr, w * 0.26, w * y, w * (y == 0.5 ? 0.44 : 0.58), w * y);
                       const double cx = w * 0.62, cy = w * 0.6, r = w * 0.17;
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
                       // A little transparency lets the page's edge show faintly through the
                       // glass.
                       colour(cr, kWhite, 0.85);
                       cairo_fill_preserve(cr);
                       pen(cr, kGreen, 4);
                       cairo_stroke(cr);
                       pen(cr, kGreen, 6);
                       // The handle starts 0.75r along both axes, about 1.06r from the centre.
                       // That lies within the rim's stroke, so handle and lens join without a gap.
                       line(cr, cx + r * 0.75, cy + r * 0.75, w * 0.9, w * 0.88);
                   }});
    // The shake screen's text button: a box with a "T" in it, outlined while no text was written,
    // filled once one was.
    struct TextFace {
        const char* name;
        Rgb c;
        bool filled;
    };
    // The list exists only for the length of this loop, so the callback below captures face by
    // copy; a reference would be dead by the time the button is drawn.
    for (const TextFace& face :
         {TextFace{"btn_text", kWhite, false}, TextFace{"btn_text_pressed", kLightGrey, false},
          TextFace{"btn_texted", kBlue, true}, TextFace{"btn_texted_pressed", rgb(30, 110, 190), true}})
        all.push_back({face.name, 30, 30, [face](cairo_t* cr, double w, double) {
                           roundedRect(cr, 3, 3, w - 6, w - 6, 5);
                           if (face.filled) {
                               colour(cr, face.c);
                               cairo_fill(cr);
                           } else {
                               pen(cr, face.c, 2);
                               cairo_stroke(cr);
                           }
                           // A filled box is already in face.c, so its letter has to be white; an
                           // outlined box has no ground of its own and the letter takes the
                           // outline's colour.
                           words(cr, "T", w / 2, w / 2, 18, face.filled ? kWhite : face.c, true);
                       }});

    // Share channels: the coloured disc when the channel is there, grey when it is not installed.
    struct Share {
        const char* name;
        // Name of the grey picture. It must not be null, because the loop below reads its first
        // character to decide whether there is one.
        const char* missing;
        Rgb colour;
        std::function<void(cairo_t*, double)> glyph;
    };
    const Share shares[] = {
        {"share_weixin", "share_noweixin", rgb(68, 176, 53),
         [](cairo_t* cr, double s) {
             bubblePath(cr, s * 0.2, s * 0.28, s * 0.4, s * 0.3);
             cairo_fill(cr);
             cairo_save(cr);
             // Shift and negative scale together map x to s - x, which mirrors the second bubble.
             // It is given as 0.24s to 0.58s and lands on 0.42s to 0.76s, overlapping the first.
             cairo_translate(cr, s, 0);
             cairo_scale(cr, -1, 1);
             bubblePath(cr, s * 0.24, s * 0.44, s * 0.34, s * 0.26);
             // The path survives the restore, since cairo keeps it outside the saved state. The
             // line width is not so lucky and therefore is set after it.
             cairo_restore(cr);
             cairo_set_line_width(cr, s * 0.04);
             // Stroking and filling in the same colour makes the bubble larger by half the line
             // width all round, 0.02s, or one unit for s = 50.
             cairo_stroke_preserve(cr);
             cairo_fill(cr);
         }},
        {"share_pyq", "share_nopyq", rgb(120, 190, 60),
         [](cairo_t* cr, double s) {
             // A camera aperture: the circle of friends.
             double c = s / 2, r = s * 0.24;
             cairo_set_line_width(cr, s * 0.05);
             cairo_arc(cr, c, c, r, 0, 2 * kPi);
             cairo_stroke(cr);
             // Six blades 60 degrees apart. A blade runs from the ring to a point at 0.4r turned
             // about 82 degrees further, so it passes beside the centre: for k = 0 it goes from
             // (r, 0) to about (0.06r, 0.40r), seen from the centre.
             for (int k = 0; k < 6; ++k) {
                 double a = k * kPi / 3;
                 line(cr, c + r * std::cos(a), c + r * std::sin(a), c + r * 0.4 * std::cos(a + kPi / 2.2),
                      c + r * 0.4 * std::sin(a + kPi / 2.2));
             }
         }},
        {"share_qq", "share_noqq", rgb(30, 150, 230),
         [](cairo_t* cr, double s) { words(cr, "QQ", s / 2, s / 2, s * 0.34, kWhite, true); }},
        {"share_qqzeon", "share_noqqzeon", rgb(250, 180, 30),
         [](cairo_t* cr, double s) {
             starPath(cr, s / 2, s * 0.53, s * 0.27, s * 0.12);
             cairo_fill(cr);
         }},
        {"share_wb", "", rgb(230, 60, 50),
         [](cairo_t* cr, double s) { words(cr, "微博", s / 2, s / 2, s * 0.26, kWhite, true); }},
    };
    for (const Share& share : shares) {
        all.push_back({share.name, 50, 50, disc(share.colour, share.glyph)});
        // The grey picture uses the same glyph, so only the disc's colour tells the two states
        // apart.
        if (*share.missing) all.push_back({share.missing, 50, 50, disc(kLightGrey, share.glyph)});
    }

    // The discover tab's rows, its shop entries, the account hub's rows and the nickname pencil.
    auto favour = [](cairo_t* cr, double s) {
        starPath(cr, s / 2, s * 0.53, s * 0.3, s * 0.13);
        cairo_fill(cr);
    };
    auto message = [](cairo_t* cr, double s) {
        bubblePath(cr, s * 0.2, s * 0.24, s * 0.6, s * 0.42);
        cairo_fill(cr);
    };
    auto settings = [](cairo_t* cr, double s) {
        gearPath(cr, s / 2, s / 2, s * 0.3);
        cairo_fill(cr);
        cairo_arc(cr, s / 2, s / 2, s * 0.1, 0, 2 * kPi);
        // CLEAR ignores the colour and erases what lies inside the circle, which makes the gear's
        // hub.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        // Back to normal painting; with CLEAR left on, later drawing in this context would erase
        // instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    };
    auto lottery = [](cairo_t* cr, double s) { giftGlyph(cr, 0, s * 0.04, s); };
    auto order = [](cairo_t* cr, double s) {
        cairo_set_line_width(cr, s * 0.07);
        roundedRect(cr, s * 0.26, s * 0.2, s * 0.48, s * 0.6, s * 0.06);
        cairo_stroke(cr);
        line(cr, s * 0.36, s * 0.38, s * 0.64, s * 0.38);
        line(cr, s * 0.36, s * 0.52, s * 0.64, s * 0.52);
        line(cr, s * 0.36, s * 0.66, s * 0.54, s * 0.66);
    };
    auto voucher = [](cairo_t* cr, double s) {
        // A ticket with a notch on either side and the yuan sign.
        roundedRect(cr, s * 0.16, s * 0.28, s * 0.68, s * 0.44, s * 0.06);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        // The notches are centred on the ticket's side edges, 0.16s and 0.16s + 0.68s = 0.84s, so
        // each bites a half circle of radius 0.07s out of the body.
        cairo_arc(cr, s * 0.16, s * 0.5, s * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, s * 0.84, s * 0.5, s * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    };
    auto account = [](cairo_t* cr, double s) {
        cairo_arc(cr, s / 2, s * 0.36, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
        // With y pointing down, the angles from pi to 2 pi give the upper half of the circle. The
        // shoulders thus peak at 0.56s, just under the head that ends at 0.5s, and are cut flat at
        // 0.84s.
        cairo_arc(cr, s / 2, s * 0.84, s * 0.28, kPi, 2 * kPi);
        cairo_fill(cr);
    };
    auto apps = [](cairo_t* cr, double s) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                // Tiles of 0.24s at a pitch of 0.3s leave gaps of 0.06s: they cover 0.22s to 0.46s
                // and 0.52s to 0.76s on both axes.
                roundedRect(cr, s * (0.22 + 0.3 * i), s * (0.22 + 0.3 * j), s * 0.24, s * 0.24, s * 0.05);
                cairo_fill(cr);
            }
    };
    // Adapts the pictogram, which wants a centre and a radius, to the glyph form that takes only
    // the side s.
    auto bag = [](cairo_t* cr, double s) { shopPictogram(cr, s / 2, s / 2, s * 0.5); };
    all.push_back({"found_my_lottery", 20, 20, tile(kOrange, lottery)});
    all.push_back({"img_favor", 20, 20, tile(kRed, favour)});
    all.push_back({"find_img_msg", 20, 20, tile(kBlue, message)});
    all.push_back({"find_img_set", 20, 20, tile(kGrey, settings)});
    all.push_back({"find_shop_dravosine", 20, 20, tile(kPink, bag)});
    all.push_back({"find_shop_lottery", 20, 20, tile(kOrange, lottery)});
    all.push_back({"find_shop_account", 20, 20, tile(kTeal, account)});
    all.push_back({"find_shop_apps", 20, 20, tile(kPurple, apps)});
    all.push_back({"my_dingdan", 22, 22, tile(kBlue, order)});
    all.push_back({"my_xiaofeiquan", 22, 22, tile(kPink, voucher)});
    // The third entry drawn with the lottery glyph on orange; a change to that glyph shows in all
    // three.
    all.push_back({"my_choujiang", 22, 22, tile(kOrange, lottery)});
    all.push_back({"find_edit_nick", 16, 16, [](cairo_t* cr, double w, double) {
                       // A pencil, white, for the nickname on the green head banner.
                       pen(cr, kWhite, 2.2);
                       line(cr, w * 0.25, w * 0.75, w * 0.72, w * 0.28);
                       pen(cr, kWhite, 1.2);
                       line(cr, w * 0.18, w * 0.86, w * 0.86, w * 0.86);
                   }});
    all.push_back({"city_selected", 18, 18, [](cairo_t* cr, double w, double) {
                       pen(cr, kGreen, 2);
                       tick(cr, 0, 0, w, 2);
                   }});
    // The registration's agreement box: an empty rounded square, and the same filled green with a
    // white tick once agreed.
    all.push_back({"agree_box", 16, 16, [](cairo_t* cr, double w, double) {
                       // The inset of 1 leaves room for the outline, whose outer half is 0.6 wide.
                       // Its edge is then 0.4 from the border, close to the 0.5 of the checked
                       // box, so the box hardly changes size when ticked.
                       roundedRect(cr, 1, 1, w - 2, w - 2, 3);
                       colour(cr, kWhite);
                       cairo_fill_preserve(cr);
                       pen(cr, kGrey, 1.2);
                       cairo_stroke(cr);
                   }});
    all.push_back({"agree_box_checked", 16, 16, [](cairo_t* cr, double w, double) {
                       roundedRect(cr, 0.5, 0.5, w - 1, w - 1, 3);
                       colour(cr, kGreen);
                       cairo_fill(cr);
                       pen(cr, kWhite, 1.8);
                       tick(cr, 0, 0, w, 1.8);
                   }});
    all.push_back({"message_icon", 30, 30, disc(kGreen, [](cairo_t* cr, double s) {
                       bubblePath(cr, s * 0.22, s * 0.26, s * 0.56, s * 0.38);
                       cairo_fill(cr);
                   })});

    // Marks in discs: the result symbols, the shop's service and purchase marks, the professions.
    all.push_back(
        {"buy_success", 60, 60, disc(kGreen, [](cairo_t* cr, double s) { tick(cr, 0, 0, s, s * 0.08); })});
    all.push_back({"time_out", 60, 60, disc(kOrange, [](cairo_t* cr, double s) {
                       cairo_set_line_width(cr, s * 0.06);
                       cairo_arc(cr, s / 2, s / 2, s * 0.28, 0, 2 * kPi);
                       cairo_stroke(cr);
                       // Both hands form one path through the centre, so they meet in a proper
                       // join: up to 0.32s for one, out to (0.64s, 0.58s) for the other.
                       cairo_move_to(cr, s / 2, s * 0.32);
                       cairo_line_to(cr, s / 2, s / 2);
                       cairo_line_to(cr, s * 0.64, s * 0.58);
                       cairo_stroke(cr);
                   })});
    auto letter = [](const char* text) {
        // Only the pointer is captured, so letter is to be called with string literals, as it is
        // below.
        return [text](cairo_t* cr, double s) { words(cr, text, s / 2, s / 2, s * 0.62, kWhite, true); };
    };
    all.push_back({"tui", 16, 16, disc(kGreen, letter("退"))});
    all.push_back({"mian", 16, 16, disc(kPink, letter("免"))});
    all.push_back({"yu", 16, 16, disc(kOrange, letter("约"))});
    all.push_back({"goods_limit", 15, 15, disc(kOrange, letter("限"))});
    all.push_back({"join_count", 16, 16, disc(kGrey, [](cairo_t* cr, double s) {
                       cairo_arc(cr, s / 2, s * 0.38, s * 0.15, 0, 2 * kPi);
                       cairo_fill(cr);
                       cairo_arc(cr, s / 2, s * 0.86, s * 0.3, kPi, 2 * kPi);
                       cairo_fill(cr);
                   })});
    const std::pair<const char*, const char*> professions[] = {
        {"it", "IT"}, {"zz", "政"}, {"yl", "医"}, {"jr", "金"}, {"sy", "商"}, {"wh", "文"}, {"ys", "艺"},
        {"fl", "法"}, {"jy", "教"}, {"xz", "行"}, {"mt", "媒"}, {"kj", "科"}, {"xs", "学"}, {"qt", "其"}};
    const Rgb professionColours[] = {kBlue, kRed, kTeal, kOrange, kPink, kPurple, kGreen};
    int index = 0;
    for (const auto& profession : professions) {
        const char* text = profession.second; // clang 14 cannot capture a structured binding
        // Seven colours serve fourteen marks, so the eighth starts over: "fl" at index 7 is blue
        // like "it" at index 0.
        Rgb c = professionColours[index++ % 7];
        all.push_back({profession.first, 24, 24, disc(c, [text](cairo_t* cr, double s) {
                           // The two letters of "IT" need a smaller size than a single character,
                           // 10.08 against 12 at s = 24. The std::string makes this a comparison
                           // of text; comparing the two pointers would not.
                           words(cr, text, s / 2, s / 2, s * (std::string(text) == "IT" ? 0.42 : 0.5), kWhite,
                                 true);
                       })});
    }
    all.push_back({"receive_address", 22, 22, tile(kTeal, [](cairo_t* cr, double s) {
                       // A map pin.
                       cairo_arc(cr, s / 2, s * 0.42, s * 0.2, kPi * 0.85, kPi * 2.15);
                       // The arc above runs over the top from 153 to 387 degrees and stays open at
                       // the bottom. This line goes from its right end to the tip at 0.8s, and
                       // closing the path draws the left side.
                       cairo_line_to(cr, s / 2, s * 0.8);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                   })});
    all.push_back({"shake_phone", 100, 100, [](cairo_t* cr, double w, double) {
                       // A phone between two pairs of shake marks.
                       roundedRect(cr, w * 0.34, w * 0.18, w * 0.32, w * 0.64, w * 0.06);
                       colour(cr, kBlue);
                       cairo_fill(cr);
                       cairo_rectangle(cr, w * 0.38, w * 0.26, w * 0.24, w * 0.44);
                       colour(cr, kWhite);
                       cairo_fill(cr);
                       pen(cr, kBlue, 3);
                       for (double side : {-1.0, 1.0})
                           for (double r : {0.22, 0.3}) {
                               cairo_new_sub_path(cr);
                               // The right-hand marks span -30 to 30 degrees and the left-hand
                               // ones 150 to 210. With radii of 22 and 30 they stay outside the
                               // phone, which reaches 16 from the centre.
                               cairo_arc(cr, w / 2, w / 2, w * r, side > 0 ? -kPi / 6 : kPi * 5 / 6,
                                         side > 0 ? kPi / 6 : kPi * 7 / 6);
                               cairo_stroke(cr);
                           }
                   }});

    // The browser's favourite button: an outlined star, filled gold once the page is a favourite.
    all.push_back({"web_favor", 22, 22, [](cairo_t* cr, double w, double) {
                       starPath(cr, w / 2, w * 0.54, w * 0.44, w * 0.19);
                       pen(cr, kGrey, 1.5);
                       cairo_stroke(cr);
                   }});
    all.push_back({"web_favored", 22, 22, [](cairo_t* cr, double w, double) {
                       // The same star as in web_favor, so that the button does not shift when the
                       // page becomes a favourite.
                       starPath(cr, w / 2, w * 0.54, w * 0.44, w * 0.19);
                       colour(cr, rgb(250, 180, 30));
                       cairo_fill(cr);
                   }});

    all.push_back({"about_logo", 80, 80, [](cairo_t* cr, double w, double) {
                       cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, w);
                       cairo_pattern_add_color_stop_rgb(fill, 0, 0.30, 0.78, 0.38);
                       cairo_pattern_add_color_stop_rgb(fill, 1, kDarkGreen.r, kDarkGreen.g, kDarkGreen.b);
                       roundedRect(cr, 0, 0, w, w, w * 0.22);
                       cairo_set_source(cr, fill);
                       cairo_fill(cr);
                       // Released only after the fill; from then on the context's own reference
                       // keeps the pattern for as long as it is the source.
                       cairo_pattern_destroy(fill);
                       pen(cr, kWhite, 4.5);
                       wifiGlyph(cr, w / 2, w * 0.56, w * 0.6, 4.5);
                       // The rails under the mark.
                       pen(cr, kWhite, 2);
                       line(cr, w * 0.3, w * 0.7, w * 0.7, w * 0.7);
                       words(cr, "Veltrox", w / 2, w * 0.83, 11, kWhite, true);
                   }});

    all.push_back({"default_launch", 375, 667, [](cairo_t* cr, double w, double h) {
                       cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
                       cairo_pattern_add_color_stop_rgb(fill, 0, 0.30, 0.78, 0.38);
                       cairo_pattern_add_color_stop_rgb(fill, 1, kDarkGreen.r, kDarkGreen.g, kDarkGreen.b);
                       cairo_set_source(cr, fill);
                       cairo_paint(cr);
                       cairo_pattern_destroy(fill);
                       pen(cr, kWhite, 9);
                       wifiGlyph(cr, w / 2, h * 0.42, w * 0.36, 9);
                       words(cr, "轨道免费WiFi", w / 2, h * 0.55, 30, kWhite, true);
                       words(cr, "上车就能上网", w / 2, h * 0.55 + 42, 17, kWhite, false, 0, 0.9);
                   }});
    return all;
}

// The peer's launch advert (a JPEG on its web site): the winter offer of a hot drink in the station shops.
Picture launchAdvert() {
    // Only the height varies with the constant; the cup below has fixed measures and moves with h
    // alone.
    return {"launch_ad.jpg", 160, kFullScreenHeight, [](cairo_t* cr, double w, double h) {
                cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(fill, 0, 0.98, 0.55, 0.22);
                cairo_pattern_add_color_stop_rgb(fill, 1, 0.86, 0.25, 0.20);
                cairo_set_source(cr, fill);
                // The gradient covers the whole area first, because a JPEG cannot store
                // transparency.
                cairo_paint(cr);
                cairo_pattern_destroy(fill);
                // A cup with steam.
                double cx = w / 2, cy = h * 0.36;
                colour(cr, kWhite);
                // The cup narrows from 52 units at the rim to 40 at the base and is 48 high, with
                // cy lying 14 below the rim.
                cairo_move_to(cr, cx - 26, cy - 14);
                cairo_line_to(cr, cx + 26, cy - 14);
                cairo_line_to(cr, cx + 20, cy + 34);
                cairo_line_to(cr, cx - 20, cy + 34);
                cairo_close_path(cr);
                cairo_fill(cr);
                pen(cr, kWhite, 4);
                // From -90 to 90 degrees is the right half of the circle, so the handle's open
                // side faces the cup.
                cairo_arc(cr, cx + 27, cy + 8, 9, -kPi / 2, kPi / 2);
                cairo_stroke(cr);
                pen(cr, kWhite, 2.5, 0.8);
                for (double dx : {-10.0, 0.0, 10.0}) {
                    cairo_move_to(cr, cx + dx, cy - 22);
                    // The control points pull 6 units left and then 6 right, which bends the wisp
                    // into an S that ends straight above its start. It begins 8 units over the
                    // rim.
                    cairo_curve_to(cr, cx + dx - 6, cy - 30, cx + dx + 6, cy - 36, cx + dx, cy - 44);
                    cairo_stroke(cr);
                }
                words(cr, "冬日暖心季", w / 2, h * 0.62, 24, kWhite, true);
                words(cr, "凭乘车记录领热饮一杯", w / 2, h * 0.62 + 30, 13, kWhite, true);
                words(cr, "为期一个月 各站便利店", w / 2, h * 0.86, 10, kWhite, false, 0, 0.9);
            }};
}

} // namespace drawart
