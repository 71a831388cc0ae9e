// drawart: draws the bundle's pictures that carry a glyph or words (tab icons, the first-run guides,
// marks, share and discover icons, the about logo, the fallback launch picture) into a folder, as
// NAME@2x.png, at build time.
//
//     drawart OUT_DIR                 every picture of the bundle
//     drawart --peer DIR              the peer's pictures (peer/fixtures/web/images: scenes of the
//                                     lines, adverts, app icons, a head picture, feedback photos),
//                                     run by hand and committed, as the peer's fixtures are
//
// One style throughout: the operator's green, flat shapes, strokes with round caps and joins, white
// glyphs on coloured tiles and discs, words in the bundle's CJK font (WenQuanYi Micro Hei). Sizes
// are given in points and drawn at twice that in pixels, as the app's @2x pictures are.

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

constexpr Rgb kGreen = rgb(57, 180, 74);
constexpr Rgb kDarkGreen = rgb(40, 140, 56);
constexpr Rgb kGrey = rgb(146, 146, 146);
constexpr Rgb kLightGrey = rgb(204, 204, 204);
constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kText = rgb(51, 51, 51);
constexpr Rgb kPink = rgb(253, 89, 107);
constexpr Rgb kOrange = rgb(245, 140, 30);
constexpr Rgb kBlue = rgb(38, 140, 220);
constexpr Rgb kRed = rgb(240, 70, 70);
constexpr Rgb kPurple = rgb(140, 100, 220);
constexpr Rgb kTeal = rgb(30, 170, 170);
constexpr const char* kFont = "WenQuanYi Micro Hei";
constexpr double kPi = 3.14159265358979323846;

using Draw = std::function<void(cairo_t*, double w, double h)>;

struct Picture {
    std::string name;
    double width, height; // points
    Draw draw;
    // The widest the picture is shown, in points: it is drawn at twice that many pixels across (its
    // own width when 0).
    double shown = 0;
};

void colour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pen(cairo_t* cr, Rgb c, double width, double alpha = 1.0) {
    colour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Words centred on (cx, cy), `size` points high, in the bundle's font; `width` > 0 wraps them.
void words(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c, bool bold = false,
           double width = 0, double alpha = 1.0) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFont);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (width > 0) pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double x = width > 0 ? cx - width / 2 : cx - logical.width / 2.0 - logical.x;
    colour(cr, c, alpha);
    cairo_move_to(cr, x, cy - logical.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// ---- glyphs, each drawn into the square (x, y, s) with the current source ----

void wifiGlyph(cairo_t* cr, double cx, double cy, double s, double stroke) {
    // Three arcs opening upwards over a dot; (cx, cy) is the dot's centre.
    for (int i = 1; i <= 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.28 * i, -kPi * 3 / 4, -kPi / 4);
    }
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, stroke * 0.9, 0, 2 * kPi);
    cairo_fill(cr);
}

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
    double ux = std::cos(-kPi / 4), uy = std::sin(-kPi / 4);
    cairo_move_to(cr, cx + ux * a, cy + uy * a);
    cairo_line_to(cr, cx - uy * b, cy + ux * b);
    cairo_line_to(cr, cx - ux * a, cy - uy * a);
    cairo_line_to(cr, cx + uy * b, cy - ux * b);
    cairo_close_path(cr);
    cairo_fill(cr);
}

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
    cairo_line_to(cr, x + w * 0.12, y + h * 1.35);
    cairo_line_to(cr, x + w * 0.45, y + h - 1);
    cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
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

// ---- pictures ----

using Glyph = std::function<void(cairo_t*, double)>;
enum class Plate { Tile, Disc };

// A plate of `c` with a white glyph: a rounded tile for every icon of the discover tab and the
// account hub, a disc for the share channels.
Draw plate(Plate shape, Rgb c, Glyph glyph) {
    return [shape, c, glyph](cairo_t* cr, double w, double) {
        if (shape == Plate::Tile)
            roundedRect(cr, 0, 0, w, w, w * 0.24);
        else
            cairo_arc(cr, w / 2, w / 2, w / 2, 0, 2 * kPi);
        colour(cr, c);
        cairo_fill(cr);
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
        pen(cr, selected ? kGreen : kGrey, 1.8);
        glyph(cr, w);
    };
}

// A first-run guide page: a colour field, a large white pictogram in a ring, a caption and a line
// under it. The last page carries its way in, a white button "立即体验" (the whole page takes the tap).
Draw guidePage(Rgb c, std::function<void(cairo_t*, double, double, double)> pictogram, const char* caption,
               const char* line2, bool last) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(fill, 0, std::min(1.0, c.r + 0.12), std::min(1.0, c.g + 0.12),
                                         std::min(1.0, c.b + 0.12));
        cairo_pattern_add_color_stop_rgb(fill, 1, c.r, c.g, c.b);
        cairo_set_source(cr, fill);
        cairo_paint(cr);
        cairo_pattern_destroy(fill);
        double cx = w / 2, cy = h * 0.33, r = w * 0.27;
        colour(cr, kWhite, 0.18);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        pen(cr, kWhite, 5);
        pictogram(cr, cx, cy, r);
        words(cr, caption, cx, h * 0.58, 26, kWhite, true);
        words(cr, line2, cx, h * 0.58 + 44, 15, kWhite, false, w - 40, 0.9);
        if (last) {
            double bw = 150, bh = 42, by = h * 0.74;
            roundedRect(cr, cx - bw / 2, by, bw, bh, bh / 2);
            colour(cr, kWhite);
            cairo_fill(cr);
            words(cr, "立即体验", cx, by + bh / 2, 17, c, true);
        }
    };
}

void wifiPictogram(cairo_t* cr, double cx, double cy, double r) {
    wifiGlyph(cr, cx, cy + r * 0.35, r * 1.05, r * 0.1);
}

void newsPictogram(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, r * 0.08);
    newsGlyph(cr, cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 0.08);
}

void shopPictogram(cairo_t* cr, double cx, double cy, double r) {
    // A shopping bag with a tag of a star.
    cairo_set_line_width(cr, r * 0.08);
    roundedRect(cr, cx - r * 0.45, cy - r * 0.25, r * 0.9, r * 0.75, r * 0.08);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - r * 0.25, r * 0.22, kPi, 2 * kPi);
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.14, r * 0.2, r * 0.09);
    cairo_fill(cr);
}

// The news tab's first-run guide: the screen dimmed, a light frame round the part the page points
// at, and what to do there in words, with "点击任意处继续" at the foot.
Draw newsGuide(double top, double bottom, const char* caption) {
    return [=](cairo_t* cr, double w, double h) {
        colour(cr, rgb(0, 0, 0), 0.62);
        cairo_rectangle(cr, 0, 0, w, h);
        roundedRect(cr, 8, top, w - 16, bottom - top, 6);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        pen(cr, kWhite, 2);
        cairo_set_dash(cr, std::vector<double>{6, 4}.data(), 2, 0);
        roundedRect(cr, 8, top, w - 16, bottom - top, 6);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // An arrow from the caption up to the frame.
        double ax = w / 2, ay = bottom + 16;
        line(cr, ax, ay + 70, ax, ay);
        line(cr, ax - 10, ay + 10, ax, ay);
        line(cr, ax + 10, ay + 10, ax, ay);
        words(cr, caption, w / 2, ay + 100, 20, kWhite, true, w - 40);
        double by = h * 0.78;
        roundedRect(cr, w / 2 - 80, by, 160, 40, 20);
        pen(cr, kWhite, 1.5);
        cairo_stroke(cr);
        words(cr, "点击任意处继续", w / 2, by + 20, 15, kWhite);
    };
}

std::vector<Picture> pictures() {
    std::vector<Picture> all;
    auto wifiTab = [](cairo_t* cr, double s) { wifiGlyph(cr, s / 2, s * 0.82, s * 0.8, 2.0); };
    auto newsTab = [](cairo_t* cr, double s) { newsGlyph(cr, 0, 0, s, 1.8); };
    auto findTab = [](cairo_t* cr, double s) { compassGlyph(cr, 0, 0, s, 1.8); };
    for (bool selected : {false, true}) {
        std::string suffix = selected ? "_Selected" : "";
        all.push_back({"TabBar_WiFi" + suffix, 25, 25, tabIcon(selected, wifiTab)});
        all.push_back({"TabBar_News" + suffix, 25, 25, tabIcon(selected, newsTab)});
        all.push_back({"TabBar_Find" + suffix, 25, 25, tabIcon(selected, findTab)});
    }

    struct Guide {
        Rgb colour;
        void (*pictogram)(cairo_t*, double, double, double);
        const char* caption;
        const char* line2;
    };
    const Guide guides[] = {
        {kGreen, wifiPictogram, "一键免费上网", "在车站和车厢连上免费WiFi\n看完一段短片即可上网"},
        {kBlue, newsPictogram, "出行资讯随身看", "线路动态、城市新闻与精彩图集\n一路不无聊"},
        {kOrange, shopPictogram, "好礼抢不停", "秒杀、抽奖与消费券\n乘车路上也能得实惠"},
    };
    for (int i = 0; i < 3; ++i) {
        const Guide& g = guides[i];
        auto draw = guidePage(g.colour, g.pictogram, g.caption, g.line2, i == 2);
        all.push_back({"introduction_img" + std::to_string(i), 320, 568, draw});
        all.push_back({"introduction_img960_" + std::to_string(i), 320, 480, draw});
    }

    all.push_back({"first_start_1", 375, 667, newsGuide(18, 66, "点击频道，切换你想看的资讯")});
    all.push_back({"first_start_2", 375, 667, newsGuide(66, 130, "下拉列表，随时刷新最新内容")});

    all.push_back({"goods_seckill", 30, 15, [](cairo_t* cr, double w, double h) {
                       roundedRect(cr, 0, 0, w, h, 3);
                       colour(cr, kPink);
                       cairo_fill(cr);
                       words(cr, "秒杀", w / 2, h / 2, 10, kWhite, true);
                   }});
    all.push_back({"btn_close", 24, 24, [](cairo_t* cr, double w, double) {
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
                           cairo_arc(cr, w * x, w * (x == 0.5 ? 0.22 : 0.3), 3, 0, 2 * kPi);
                           cairo_fill(cr);
                       }
                   }});

    all.push_back({"search_tips", 100, 100, [](cairo_t* cr, double w, double) {
                       // A magnifier over a page of lines: what the search looks through, before
                       // anything was asked.
                       roundedRect(cr, w * 0.16, w * 0.12, w * 0.52, w * 0.64, 5);
                       colour(cr, kWhite);
                       cairo_fill_preserve(cr);
                       pen(cr, kLightGrey, 3);
                       cairo_stroke(cr);
                       pen(cr, kLightGrey, 3);
                       for (double y : {0.26, 0.38, 0.5})
                           line(cr, w * 0.26, w * y, w * (y == 0.5 ? 0.44 : 0.58), w * y);
                       const double cx = w * 0.62, cy = w * 0.6, r = w * 0.17;
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
                       colour(cr, kWhite, 0.85);
                       cairo_fill_preserve(cr);
                       pen(cr, kGreen, 4);
                       cairo_stroke(cr);
                       pen(cr, kGreen, 6);
                       line(cr, cx + r * 0.75, cy + r * 0.75, w * 0.9, w * 0.88);
                   }});
    // The shake screen's text button: a box with a "T" in it, outlined while no text was written,
    // filled once one was.
    struct TextFace {
        const char* name;
        Rgb c;
        bool filled;
    };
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
                           words(cr, "T", w / 2, w / 2, 18, face.filled ? kWhite : face.c, true);
                       }});

    // Share channels: the coloured disc when the channel is there, grey when it is not installed.
    struct Share {
        const char* name;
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
             cairo_translate(cr, s, 0);
             cairo_scale(cr, -1, 1);
             bubblePath(cr, s * 0.24, s * 0.44, s * 0.34, s * 0.26);
             cairo_restore(cr);
             cairo_set_line_width(cr, s * 0.04);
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
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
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
        cairo_arc(cr, s * 0.16, s * 0.5, s * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, s * 0.84, s * 0.5, s * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    };
    auto account = [](cairo_t* cr, double s) {
        cairo_arc(cr, s / 2, s * 0.36, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, s / 2, s * 0.84, s * 0.28, kPi, 2 * kPi);
        cairo_fill(cr);
    };
    auto apps = [](cairo_t* cr, double s) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                roundedRect(cr, s * (0.22 + 0.3 * i), s * (0.22 + 0.3 * j), s * 0.24, s * 0.24, s * 0.05);
                cairo_fill(cr);
            }
    };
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
                       cairo_move_to(cr, s / 2, s * 0.32);
                       cairo_line_to(cr, s / 2, s / 2);
                       cairo_line_to(cr, s * 0.64, s * 0.58);
                       cairo_stroke(cr);
                   })});
    auto letter = [](const char* text) {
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
        Rgb c = professionColours[index++ % 7];
        all.push_back({profession.first, 24, 24, disc(c, [text](cairo_t* cr, double s) {
                           words(cr, text, s / 2, s / 2, s * (std::string(text) == "IT" ? 0.42 : 0.5), kWhite,
                                 true);
                       })});
    }
    all.push_back({"receive_address", 22, 22, tile(kTeal, [](cairo_t* cr, double s) {
                       // A map pin.
                       cairo_arc(cr, s / 2, s * 0.42, s * 0.2, kPi * 0.85, kPi * 2.15);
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

// The height of a full-screen advert drawn 160 points wide: the shape of a 375 x 667 point screen, so
// that filling the screen crops none of it.
constexpr double kFullScreenHeight = 160 * 667.0 / 375;

// The peer's launch advert (a JPEG on its web site): the winter offer of a hot drink in the station shops.
Picture launchAdvert() {
    return {"launch_ad.jpg", 160, kFullScreenHeight, [](cairo_t* cr, double w, double h) {
                cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(fill, 0, 0.98, 0.55, 0.22);
                cairo_pattern_add_color_stop_rgb(fill, 1, 0.86, 0.25, 0.20);
                cairo_set_source(cr, fill);
                cairo_paint(cr);
                cairo_pattern_destroy(fill);
                // A cup with steam.
                double cx = w / 2, cy = h * 0.36;
                colour(cr, kWhite);
                cairo_move_to(cr, cx - 26, cy - 14);
                cairo_line_to(cr, cx + 26, cy - 14);
                cairo_line_to(cr, cx + 20, cy + 34);
                cairo_line_to(cr, cx - 20, cy + 34);
                cairo_close_path(cr);
                cairo_fill(cr);
                pen(cr, kWhite, 4);
                cairo_arc(cr, cx + 27, cy + 8, 9, -kPi / 2, kPi / 2);
                cairo_stroke(cr);
                pen(cr, kWhite, 2.5, 0.8);
                for (double dx : {-10.0, 0.0, 10.0}) {
                    cairo_move_to(cr, cx + dx, cy - 22);
                    cairo_curve_to(cr, cx + dx - 6, cy - 30, cx + dx + 6, cy - 36, cx + dx, cy - 44);
                    cairo_stroke(cr);
                }
                words(cr, "冬日暖心季", w / 2, h * 0.62, 24, kWhite, true);
                words(cr, "凭乘车记录领热饮一杯", w / 2, h * 0.62 + 30, 13, kWhite, true);
                words(cr, "为期一个月 各站便利店", w / 2, h * 0.86, 10, kWhite, false, 0, 0.9);
            }};
}

// ---- the peer's pictures: scenes of the operator's lines and the adverts of its web site ----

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
void person(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0) {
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

// ---- the shop's goods, photographed on a light table: the goods stand in the middle square, so
// that a square thumbnail cut from the 3:2 photo still shows them whole ----

using Product = std::function<void(cairo_t*, double cx, double cy, double s)>;

Draw productPhoto(Rgb backdrop, Product product) {
    return [=](cairo_t* cr, double w, double h) {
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
        const double bw = s * 0.34, top = cy - s * 0.36, bottom = cy + s * 0.5;
        roundedRect(cr, cx - bw / 2, top + s * 0.12, bw, bottom - top - s * 0.12, bw * 0.22);
        colour(cr, body);
        cairo_fill(cr);
        // Light along its side.
        colour(cr, kWhite, 0.35);
        cairo_rectangle(cr, cx - bw * 0.3, top + s * 0.2, bw * 0.12, bottom - top - s * 0.32);
        cairo_fill(cr);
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
    return [=](cairo_t* cr, double cx, double cy, double s) {
        const double cw = s * 1.0, ch = s * 0.63;
        cairo_save(cr);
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
    cairo_restore(cr);
    cairo_stroke(cr);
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
        cairo_arc(cr, cx - s * 0.09 + k * s * 0.06, cy + s * 0.28, s * 0.014, 0, 2 * kPi);
        cairo_fill(cr);
    }
    words(cr, "10000mAh", cx, cy - s * 0.05, s * 0.06, kWhite, true);
    // The cable, out of its port.
    pen(cr, kWhite, s * 0.025);
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.5, cx + s * 0.35, cy - s * 0.45, cx + s * 0.35, cy - s * 0.2);
    cairo_stroke(cr);
}

void ticketsProduct(cairo_t* cr, double cx, double cy, double s) {
    // Two cinema tickets, one over the other, with the notch and the perforation.
    const Rgb faces[] = {rgb(230, 80, 70), rgb(250, 170, 40)};
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx + (k ? s * 0.06 : -s * 0.06), cy + (k ? s * 0.06 : -s * 0.08));
        cairo_rotate(cr, k ? 0.1 : -0.12);
        roundedRect(cr, -s * 0.42, -s * 0.2, s * 0.84, s * 0.4, s * 0.04);
        colour(cr, faces[k]);
        cairo_fill(cr);
        pen(cr, kWhite, s * 0.012, 0.8);
        cairo_set_dash(cr, std::array<double, 2>{s * 0.02, s * 0.02}.data(), 2, 0);
        line(cr, s * 0.2, -s * 0.18, s * 0.2, s * 0.18);
        cairo_set_dash(cr, nullptr, 0, 0);
        words(cr, "电影票", -s * 0.1, -s * 0.05, s * 0.1, kWhite, true);
        words(cr, "2D", -s * 0.1, s * 0.09, s * 0.07, kWhite);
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
    cairo_move_to(cr, cx - s * 0.19, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.19, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.18);
    cairo_close_path(cr);
    colour(cr, rgb(150, 100, 60));
    cairo_fill(cr);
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
    cairo_arc(cr, 0, 0, s * 0.2, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    pen(cr, rgb(190, 150, 95), s * 0.012);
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
    for (const auto& g : goods)
        all.push_back({g.name, 150, 100, productPhoto(g.backdrop, g.product), 375});
}

// ---- the galleries' photos and the winter topic's header ----

void snowfall(cairo_t* cr, double w, double h, double size) {
    colour(cr, kWhite, 0.85);
    for (int k = 0; k < 70; ++k) {
        const double x = std::fmod(k * 37.3, w), y = std::fmod(k * 23.7 + k * k * 0.37, h);
        cairo_arc(cr, x, y, size * (0.6 + (k % 3) * 0.3), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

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
    for (double x = 4; x < w; x += 26) {
        colour(cr, rgb(170, 200, 215), 0.55);
        cairo_rectangle(cr, x, h * 0.2, 22, h * 0.44);
        cairo_fill(cr);
        colour(cr, rgb(90, 95, 105));
        cairo_rectangle(cr, x - 2, h * 0.18, 2, h * 0.46);
        cairo_rectangle(cr, x - 2, h * 0.16, 26, h * 0.04);
        cairo_fill(cr);
    }
}

// Snow on a station entrance, the sign for slippery floors at its steps; the left part is open sky.
void snowyEntrance(cairo_t* cr, double w, double h) {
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
    snowfall(cr, w, h * 0.85, 0.8);
}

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
                       for (double x = 6; x < w; x += 38) {
                           roundedRect(cr, x, h * 0.14, 30, h * 0.3, 3);
                           colour(cr, night);
                           cairo_fill(cr);
                           colour(cr, rgb(255, 214, 120), 0.8);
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
                               const double u = (x - w * 0.06) / (w * 0.88), v = (y - h * 0.1) / (h * 0.68);
                               Rgb c = rgb(120, 180, 230);
                               if ((u - 0.7) * (u - 0.7) * 3 + (v - 0.25) * (v - 0.25) < 0.02)
                                   c = rgb(250, 190, 60);
                               else if (v > 0.75 + 0.05 * std::sin(u * 18))
                                   c = rgb(40, 110, 170);
                               else if (v > 0.45 && std::fmod(u * 7, 1.0) < 0.6 &&
                                        v > 0.75 - 0.25 * std::fmod(u * 3.3, 1.0))
                                   c = rgb(90, 90, 110);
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
                       snowyEntrance(cr, w, h);
                       words(cr, "冬季出行安全指南", w * 0.25, h * 0.36, 9, kWhite, true);
                       words(cr, "防滑 防寒 看资讯", w * 0.25, h * 0.58, 6.5, kWhite);
                   },
                   375});
}

// ---- the recommended apps' icons: each app its own, a white picture of what it does on a tile ----

void wheel(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
}

void bicycleGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.055);
    wheel(cr, s * 0.28, s * 0.62, s * 0.15);
    wheel(cr, s * 0.72, s * 0.62, s * 0.15);
    cairo_move_to(cr, s * 0.28, s * 0.62);
    cairo_line_to(cr, s * 0.42, s * 0.38);
    cairo_line_to(cr, s * 0.64, s * 0.38);
    cairo_line_to(cr, s * 0.72, s * 0.62);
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
    cairo_arc(cr, s * 0.32, s * 0.64, s * 0.07, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s * 0.68, s * 0.64, s * 0.07, 0, 2 * kPi);
    cairo_fill(cr);
}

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
    colour(cr, kWhite);
    cairo_rectangle(cr, s * 0.3, s * 0.72, s * 0.08, s * 0.08);
    cairo_rectangle(cr, s * 0.62, s * 0.72, s * 0.08, s * 0.08);
    cairo_fill(cr);
}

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
    cairo_curve_to(cr, s * 0.76, s * 0.36, s * 0.86, s * 0.5, s * 0.88, s * 0.62);
    cairo_line_to(cr, s * 0.14, s * 0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.04);
    line(cr, s * 0.14, s * 0.74, s * 0.86, s * 0.74);
}

void sunCloudGlyph(cairo_t* cr, double s) {
    cairo_set_line_width(cr, s * 0.05);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        line(cr, s * 0.4 + s * 0.17 * std::cos(a), s * 0.38 + s * 0.17 * std::sin(a),
             s * 0.4 + s * 0.23 * std::cos(a), s * 0.38 + s * 0.23 * std::sin(a));
    }
    cairo_arc(cr, s * 0.4, s * 0.38, s * 0.12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.5, s * 0.62, s * 0.12, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, s * 0.62, s * 0.52, s * 0.13, kPi, 2 * kPi);
    cairo_arc(cr, s * 0.72, s * 0.62, s * 0.1, 3 * kPi / 2, kPi / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void pinGlyph(cairo_t* cr, double s, Rgb tile) {
    // A map pin with a fork and spoon inside: food nearby.
    cairo_move_to(cr, s * 0.5, s * 0.84);
    cairo_curve_to(cr, s * 0.28, s * 0.6, s * 0.22, s * 0.5, s * 0.22, s * 0.42);
    cairo_arc(cr, s * 0.5, s * 0.42, s * 0.28, kPi, 2 * kPi);
    cairo_curve_to(cr, s * 0.78, s * 0.5, s * 0.72, s * 0.6, s * 0.5, s * 0.84);
    cairo_fill(cr);
    pen(cr, tile, s * 0.04);
    line(cr, s * 0.42, s * 0.28, s * 0.42, s * 0.56);
    line(cr, s * 0.58, s * 0.28, s * 0.58, s * 0.56);
    line(cr, s * 0.38, s * 0.28, s * 0.38, s * 0.38);
    line(cr, s * 0.46, s * 0.28, s * 0.46, s * 0.38);
}

void ticketGlyph(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.18, s * 0.32, s * 0.64, s * 0.36, s * 0.05);
    cairo_fill(cr);
}

void candyGlyph(cairo_t* cr, double s) {
    const Rgb sweets[] = {rgb(255, 230, 90), kWhite, rgb(120, 230, 255)};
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

Glyph letters(const char* text, double size) {
    return [=](cairo_t* cr, double s) { words(cr, text, s / 2, s / 2, s * size, kWhite, true); };
}

void appIcons(std::vector<Picture>& all) {
    auto trainFront = [](cairo_t* cr, double s) {
        roundedRect(cr, s * 0.28, s * 0.18, s * 0.44, s * 0.56, s * 0.12);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.05);
        line(cr, s * 0.34, s * 0.74, s * 0.26, s * 0.84);
        line(cr, s * 0.66, s * 0.74, s * 0.74, s * 0.84);
    };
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
             for (int k = 0; k < 3; ++k) {
                 roundedRect(cr, s * (0.16 + k * 0.24), s * (0.36 + (k % 2) * 0.08), s * 0.2, s * 0.2,
                             s * 0.04);
                 cairo_fill(cr);
                 words(cr, std::string(1, char('A' + k)), s * (0.26 + k * 0.24), s * (0.46 + (k % 2) * 0.08),
                       s * 0.13, rgb(130, 90, 220), true);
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
    for (const auto& app : apps)
        all.push_back({std::string("app_") + app.id + ".png", 28.5, 28.5, tile(app.c, app.glyph), 60});
}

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

// The pictures of the local, entertainment, picture, finance and sports channels' stories.
void channelPictures(std::vector<Picture>& all) {
    const Rgb sky = rgb(120, 190, 240), night = rgb(20, 22, 40);
    // The riverside walk: the river under the far bank's skyline, the walk with its railing and trees,
    // people walking and cycling on it. Wide, as its row shows it.
    all.push_back(
        {"news_riverside.jpg", 160, 40, [=](cairo_t* cr, double w, double h) {
             fillGradient(cr, w, h, sky, rgb(205, 232, 250));
             skyline(cr, w, h * 0.42, h * 0.3, false);
             colour(cr, rgb(60, 130, 200));
             cairo_rectangle(cr, 0, h * 0.42, w, h * 0.22);
             cairo_fill(cr);
             pen(cr, kWhite, 0.6, 0.7);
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
             for (double x = 3; x < w; x += 8)
                 line(cr, x, h * 0.66, x, h * 0.72);
             for (double x = 14; x < w; x += 34)
                 tree(cr, x, h * 0.7, 14, kGreen);
             for (auto [x, c] : {std::pair{0.3, kRed}, std::pair{0.36, kBlue}, std::pair{0.72, kOrange}})
                 person(cr, w * x, h * 0.86, 7, c);
             // A cyclist.
             pen(cr, rgb(50, 54, 70), 0.9);
             wheel(cr, w * 0.52, h * 0.92, 2.6);
             wheel(cr, w * 0.58, h * 0.92, 2.6);
             cairo_stroke(cr);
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
                       flats(cr, w * 0.06, h * 0.36, w * 0.26, h * 0.48, rgb(245, 215, 170));
                       flats(cr, w * 0.36, h * 0.3, w * 0.26, h * 0.54, rgb(235, 180, 150));
                       flats(cr, w * 0.66, h * 0.36, w * 0.26, h * 0.48, rgb(170, 170, 168));
                       pen(cr, rgb(230, 150, 40), 1);
                       for (double x = w * 0.64; x <= w * 0.94 + 0.1; x += w * 0.05)
                           line(cr, x, h * 0.32, x, h * 0.84);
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
                       cairo_rectangle(cr, w * 0.14, h * 0.52, w * 0.46, h * 0.05);
                       cairo_fill(cr);
                       const Rgb dishes[] = {kOrange, kGreen, kRed, rgb(160, 110, 60)};
                       for (int i = 0; i < 4; ++i) {
                           const double cx = w * (0.22 + i * 0.11), cy = h * 0.5;
                           colour(cr, dishes[i]);
                           cairo_arc(cr, cx, cy - 1, 6, kPi, 2 * kPi);
                           cairo_fill(cr);
                           colour(cr, kWhite);
                           cairo_arc(cr, cx, cy - 1, 7.5, 0, kPi);
                           cairo_fill(cr);
                           pen(cr, rgb(180, 180, 185), 0.5, 0.8);
                           for (double dx : {-2.5, 2.5}) {
                               cairo_move_to(cr, cx + dx, cy - 8);
                               cairo_curve_to(cr, cx + dx - 2, cy - 11, cx + dx + 2, cy - 13, cx + dx,
                                              cy - 16);
                               cairo_stroke(cr);
                           }
                       }
                       // The elder: grey hair, a stick.
                       person(cr, w * 0.72, h * 0.62, 17, rgb(120, 90, 150));
                       colour(cr, rgb(220, 220, 220));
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
                       const double stage = h * 0.76;
                       const std::pair<double, Rgb> singers[] = {
                           {0.22, rgb(255, 120, 170)}, {0.5, rgb(255, 210, 90)}, {0.78, rgb(90, 220, 240)}};
                       for (const auto& [x, c] : singers) {
                           cairo_move_to(cr, w * x - 3, 0);
                           cairo_line_to(cr, w * x + 3, 0);
                           cairo_line_to(cr, w * x + 20, stage);
                           cairo_line_to(cr, w * x - 20, stage);
                           cairo_close_path(cr);
                           colour(cr, c, 0.25);
                           cairo_fill(cr);
                       }
                       colour(cr, rgb(110, 70, 140));
                       cairo_rectangle(cr, 0, stage, w, h * 0.05);
                       cairo_fill(cr);
                       for (const auto& [x, c] : singers)
                           singer(cr, w * x, stage, 22, c);
                       for (double x = 4; x < w; x += 9) {
                           const double y = h * (0.95 - std::fmod(x * 0.37, 3) * 0.01);
                           person(cr, x, y, 5, rgb(10, 10, 20));
                           if (int(x) % 3 == 1) {
                               pen(cr, int(x) % 2 ? rgb(90, 230, 255) : rgb(255, 120, 200), 1);
                               line(cr, x + 2, y - 2, x + 4, y - 7);
                           }
                       }
                       roundedRect(cr, w * 0.34, h * 0.05, w * 0.32, h * 0.2, 2);
                       colour(cr, rgb(150, 30, 60));
                       cairo_fill(cr);
                       words(cr, "跨年演唱会", w * 0.5, h * 0.15, 6, rgb(255, 220, 120), true);
                   }});
    // A cinema: the lit screen with the clapperboard and "贺岁档", rows of seats with the audience.
    all.push_back({"news_films.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(40, 20, 30), rgb(20, 10, 16));
                       colour(cr, rgb(140, 20, 30));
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
                       cairo_save(cr);
                       cairo_translate(cr, bx, by);
                       cairo_rotate(cr, -0.3);
                       cairo_rectangle(cr, 0, -bh * 0.28, bw, bh * 0.24);
                       cairo_restore(cr);
                       cairo_fill(cr);
                       colour(cr, kWhite);
                       for (int i = 0; i < 4; ++i) {
                           cairo_move_to(cr, bx + bw * (0.05 + i * 0.25), by + bh * 0.02);
                           cairo_rel_line_to(cr, bw * 0.12, 0);
                           cairo_rel_line_to(cr, -bw * 0.08, bh * 0.16);
                           cairo_rel_line_to(cr, -bw * 0.12, 0);
                           cairo_close_path(cr);
                       }
                       cairo_fill(cr);
                       words(cr, "贺岁档", w * 0.62, h * 0.3, 13, kRed, true);
                       words(cr, "元旦上映", w * 0.62, h * 0.46, 7, rgb(120, 60, 40));
                       for (int row = 0; row < 2; ++row)
                           for (double x = 6 + row * 6; x < w; x += 13) {
                               const double y = h * (0.74 + row * 0.16);
                               roundedRect(cr, x - 5, y, 10, h * 0.14, 2);
                               colour(cr, rgb(170, 30, 40));
                               cairo_fill(cr);
                               person(cr, x, y - 1, 5, rgb(10, 6, 10));
                           }
                   }});
    // The culture festival: the opening under lanterns, a painting show, the fair of crafts.
    all.push_back({"news_festival_opening.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(40, 40, 90), rgb(90, 50, 90));
                       for (auto [x, y, c] :
                            {std::tuple{0.2, 0.2, kOrange}, std::tuple{0.8, 0.16, rgb(255, 120, 160)},
                             std::tuple{0.5, 0.1, rgb(255, 220, 90)}}) {
                           pen(cr, c, 0.8);
                           for (int k = 0; k < 12; ++k) {
                               const double a = k * kPi / 6;
                               line(cr, w * x + 4 * std::cos(a), h * y + 4 * std::sin(a),
                                    w * x + 10 * std::cos(a), h * y + 10 * std::sin(a));
                           }
                       }
                       pen(cr, rgb(120, 60, 30), 0.6);
                       line(cr, 0, h * 0.3, w, h * 0.3);
                       for (double x = 0.08; x < 1; x += 0.14)
                           lantern(cr, w * x, h * 0.3, 7);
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
                           line(cr, w * x - 7, h * 0.7, w * x - 12, h * 0.6);
                           line(cr, w * x + 7, h * 0.7, w * x + 12, h * 0.6);
                       }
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
                 double x, y, fw, fh;
                 Rgb top, bottom;
             };
             const Frame frames[] = {{0.08, 0.2, 0.24, 0.34, rgb(120, 180, 230), rgb(60, 140, 80)},
                                     {0.38, 0.14, 0.24, 0.42, rgb(250, 190, 120), rgb(200, 80, 60)},
                                     {0.68, 0.2, 0.24, 0.34, rgb(60, 60, 120), rgb(240, 210, 120)}};
             for (const auto& f : frames) {
                 colour(cr, rgb(150, 110, 60));
                 cairo_rectangle(cr, w * f.x - 2, h * f.y - 2, w * f.fw + 4, h * f.fh + 4);
                 cairo_fill(cr);
                 cairo_save(cr);
                 cairo_rectangle(cr, w * f.x, h * f.y, w * f.fw, h * f.fh);
                 cairo_clip(cr);
                 cairo_translate(cr, w * f.x, h * f.y);
                 fillGradient(cr, w * f.fw, h * f.fh * 0.6, f.top, f.top);
                 colour(cr, f.bottom);
                 cairo_move_to(cr, 0, h * f.fh);
                 cairo_line_to(cr, 0, h * f.fh * 0.6);
                 cairo_line_to(cr, w * f.fw * 0.4, h * f.fh * 0.35);
                 cairo_line_to(cr, w * f.fw, h * f.fh * 0.65);
                 cairo_line_to(cr, w * f.fw, h * f.fh);
                 cairo_close_path(cr);
                 cairo_fill(cr);
                 cairo_restore(cr);
             }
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
             for (double x = 0.1; x < 1; x += 0.2)
                 lantern(cr, w * x, h * 0.12, 5);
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
                           cairo_save(cr);
                           cairo_translate(cr, w * 0.5, h * 0.5);
                           cairo_rotate(cr, (i - 1) * 0.28);
                           colour(cr, kWhite);
                           cairo_rectangle(cr, -w * 0.17 + (i - 1) * w * 0.16, -h * 0.36, w * 0.22, h * 0.5);
                           cairo_fill(cr);
                           colour(cr, scenes[i]);
                           cairo_rectangle(cr, -w * 0.16 + (i - 1) * w * 0.16, -h * 0.34, w * 0.2, h * 0.36);
                           cairo_fill(cr);
                           cairo_restore(cr);
                       }
                       // The camera.
                       const double cx = w * 0.5, cy = h * 0.66;
                       roundedRect(cr, cx - 24, cy - 14, 48, 30, 4);
                       colour(cr, rgb(50, 54, 64));
                       cairo_fill(cr);
                       roundedRect(cr, cx - 10, cy - 19, 20, 6, 2);
                       cairo_fill(cr);
                       colour(cr, kWhite);
                       cairo_arc(cr, cx, cy + 1, 11, 0, 2 * kPi);
                       cairo_fill(cr);
                       colour(cr, rgb(40, 90, 140));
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
                       const double bars[] = {0.3, 0.42, 0.36, 0.52, 0.6};
                       for (int i = 0; i < 5; ++i) {
                           colour(cr, i == 4 ? kRed : kBlue, 0.85);
                           cairo_rectangle(cr, w * (0.16 + i * 0.1), h * (0.84 - bars[i]), w * 0.06,
                                           h * bars[i]);
                           cairo_fill(cr);
                       }
                       pen(cr, kRed, 2);
                       cairo_move_to(cr, w * 0.19, h * 0.5);
                       cairo_line_to(cr, w * 0.29, h * 0.4);
                       cairo_line_to(cr, w * 0.39, h * 0.44);
                       cairo_line_to(cr, w * 0.49, h * 0.28);
                       cairo_line_to(cr, w * 0.57, h * 0.18);
                       cairo_stroke(cr);
                       colour(cr, kRed);
                       cairo_move_to(cr, w * 0.6, h * 0.12);
                       cairo_line_to(cr, w * 0.61, h * 0.24);
                       cairo_line_to(cr, w * 0.53, h * 0.16);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       for (int i = 0; i < 4; ++i) {
                           ellipse(cr, w * 0.76, h * (0.8 - i * 0.07), 11, 11 * 0.4);
                           colour(cr, rgb(230, 170, 30));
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
                       roundedRect(cr, -w * 0.1, h * 0.3, w * 1.2, h * 0.9, h * 0.4);
                       cairo_fill(cr);
                       pen(cr, kWhite, 0.6);
                       for (int k = 1; k < 4; ++k) {
                           roundedRect(cr, -w * 0.1 + k * 3, h * 0.3 + k * 3, w * 1.2 - k * 6,
                                       h * 0.9 - k * 6, h * 0.4 - k * 3);
                           cairo_stroke(cr);
                       }
                       colour(cr, rgb(80, 170, 80));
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
                           const double a = -kPi / 2 + k * 2 * kPi / 5;
                           if (k == 0)
                               cairo_move_to(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a));
                           else
                               cairo_line_to(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a));
                       }
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       pen(cr, rgb(40, 40, 46), 0.6);
                       cairo_arc(cr, bx, by, r, 0, 2 * kPi);
                       cairo_stroke(cr);
                       for (int k = 0; k < 5; ++k) {
                           const double a = -kPi / 2 + k * 2 * kPi / 5;
                           line(cr, bx + r * 0.38 * std::cos(a), by + r * 0.38 * std::sin(a),
                                bx + r * std::cos(a), by + r * std::sin(a));
                       }
                       for (double x : {0.12, 0.2})
                           person(cr, w * x, h * 0.36, 9, kBlue);
                       person(cr, w * 0.7, h * 0.36, 9, kRed);
                   }});
}

std::vector<Picture> peerPictures() {
    std::vector<Picture> all;
    const Rgb sky = rgb(120, 190, 240), dusk = rgb(24, 30, 62);
    // News: a train in at a platform by day; the station hall with passengers; the city at night
    // with a lit train on the viaduct.
    all.push_back({"news_10231.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, sky, rgb(210, 235, 250));
                       skyline(cr, w, h * 0.5, h * 0.35, false);
                       colour(cr, rgb(180, 180, 185));
                       cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
                       cairo_fill(cr);
                       trainCar(cr, -10, h * 0.3, w * 0.75, h * 0.42, kWhite, kGreen, rgb(60, 90, 120));
                       trainCar(cr, w * 0.66, h * 0.3, w * 0.75, h * 0.42, kWhite, kGreen, rgb(60, 90, 120));
                       colour(cr, rgb(230, 200, 60));
                       cairo_rectangle(cr, 0, h * 0.8, w, 2);
                       cairo_fill(cr);
                       for (double x : {0.2, 0.45, 0.8})
                           person(cr, w * x, h * 0.86, 9, rgb(70, 80, 100));
                   }});
    all.push_back({"news_10232.jpg", 160, 90, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(236, 240, 244), rgb(200, 206, 214));
                       colour(cr, rgb(170, 176, 186));
                       for (double x : {0.12, 0.5, 0.88}) {
                           cairo_rectangle(cr, w * x - 4, 0, 8, h * 0.8);
                           cairo_fill(cr);
                       }
                       // The line sign over the gates.
                       lineSign(cr, w * 0.3, h * 0.1, w * 0.4, h * 0.18, "2号线  →", 9);
                       colour(cr, rgb(150, 150, 155));
                       cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
                       cairo_fill(cr);
                       const Rgb coats[] = {kBlue, kRed, kOrange, kTeal, kPurple, rgb(80, 80, 90)};
                       for (int i = 0; i < 6; ++i)
                           person(cr, w * (0.1 + i * 0.16), h * (0.62 + (i % 2) * 0.08), 13, coats[i]);
                   }});
    all.push_back({"gallery_20015.jpg", 160, 100, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, dusk, rgb(70, 60, 110));
                       colour(cr, kWhite, 0.9);
                       cairo_arc(cr, w * 0.82, h * 0.18, 6, 0, 2 * kPi);
                       cairo_fill(cr);
                       skyline(cr, w, h * 0.7, h * 0.6, true);
                       colour(cr, rgb(20, 20, 30));
                       cairo_rectangle(cr, 0, h * 0.7, w, 4);
                       for (double x = 8; x < w; x += 28)
                           cairo_rectangle(cr, x, h * 0.7, 5, h * 0.3);
                       cairo_fill(cr);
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
        note(cr, cx - s * 0.45, cy - s * 0.4, s * 0.6, kWhite);
        note(cr, cx, cy - s * 0.5, s * 0.7, kWhite);
    };
    auto wifiPicture = [](cairo_t* cr, double cx, double cy, double s) {
        pen(cr, kWhite, s * 0.09);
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
                       cairo_move_to(cr, cx, cy);
                       cairo_arc(cr, cx, cy, r * 0.86, -kPi / 2, kPi / 2);
                       cairo_close_path(cr);
                       cairo_fill(cr);
                       const double right = (h * 0.66 + w) / 2;
                       words(cr, "续时半小时", right, h * 0.38, 13, kWhite, true);
                       words(cr, "看一段广告即可继续上网", right, h * 0.64, 7.5, kWhite);
                   }});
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
                               line(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a), cx + 38 * std::cos(a),
                                    cy + 38 * std::sin(a));
                           }
                       },
                       "金秋出行季", "周末乘地铁 畅游城市公园", "10月1日至10月31日")});
    // The recommended apps: section headers, the topic, the apps' icons.
    auto header = [](Rgb c, std::function<void(cairo_t*, double, double, double)> picture, const char* text,
                     const char* small) {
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
                           cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.04, s * 0.22, s * 0.08);
                           cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.11, s * 0.08, s * 0.22);
                           cairo_fill(cr);
                           cairo_arc(cr, cx + s * 0.25, cy, s * 0.07, 0, 2 * kPi);
                           cairo_fill(cr);
                       },
                       "休闲游戏", "碎片时间轻松一下")});
    all.push_back({"apps_topic.jpg", 160, 70, [=](cairo_t* cr, double w, double h) {
                       fillGradient(cr, w, h, rgb(60, 190, 170), rgb(30, 140, 140));
                       trainCar(cr, -20, h * 0.52, w * 0.7, h * 0.3, kWhite, kGreen, rgb(40, 110, 120));
                       person(cr, w * 0.78, h * 0.62, 22, kWhite);
                       colour(cr, rgb(40, 40, 50));
                       roundedRect(cr, w * 0.83, h * 0.55, 8, 13, 2);
                       cairo_fill(cr);
                       words(cr, "通勤专题", w * 0.36, h * 0.22, 15, kWhite, true);
                       words(cr, "地铁上也能玩转手机", w * 0.36, h * 0.42, 8, kWhite);
                   }});
    appIcons(all);
    goodsPhotos(all);
    galleryPhotos(all);
    storyPictures(all);
    channelPictures(all);
    walkwayPictures(all);
    all.push_back({"logo.png", 60, 60,
                   tile(kGreen, [](cairo_t* cr, double s) { shopPictogram(cr, s / 2, s / 2, s * 0.6); }),
                   60});
    // The payment method's mark (a wallet with the yuan sign) and the couriers' (a delivery van),
    // marks of at most 60 points as the app icons are.
    all.push_back({"pay_logo.png", 60, 60,
                   tile(kBlue,
                        [](cairo_t* cr, double s) {
                            roundedRect(cr, s * 0.18, s * 0.28, s * 0.64, s * 0.46, s * 0.07);
                            cairo_stroke(cr);
                            line(cr, s * 0.18, s * 0.4, s * 0.82, s * 0.4);
                            words(cr, "¥", s * 0.5, s * 0.57, s * 0.24, kWhite, true);
                        }),
                   60});
    all.push_back({"courier_logo.png", 60, 60,
                   tile(kOrange,
                        [](cairo_t* cr, double s) {
                            colour(cr, kWhite);
                            cairo_rectangle(cr, s * 0.14, s * 0.3, s * 0.44, s * 0.32);
                            cairo_fill(cr);
                            cairo_move_to(cr, s * 0.6, s * 0.38);
                            cairo_line_to(cr, s * 0.74, s * 0.38);
                            cairo_line_to(cr, s * 0.86, s * 0.5);
                            cairo_line_to(cr, s * 0.86, s * 0.62);
                            cairo_line_to(cr, s * 0.6, s * 0.62);
                            cairo_close_path(cr);
                            cairo_fill(cr);
                            for (double x : {0.28, 0.72}) {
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
                       person(cr, w / 2, h * 0.56, w * 0.42, kWhite);
                   },
                   100});
    all.push_back({"feedback_1.jpg", 100, 150, screenshot(true)});
    all.push_back({"feedback_2.jpg", 100, 150, screenshot(false)});
    all.push_back(launchAdvert());
    // The rest are photos and adverts that may fill the width of a 375-point screen.
    for (Picture& p : all)
        if (p.shown == 0) p.shown = 375;
    return all;
}

cairo_surface_t* render(const Picture& p) {
    const double scale = 2 * (p.shown > 0 ? p.shown / p.width : 1);
    int pw = int(std::lround(p.width * scale)), ph = int(std::lround(p.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    p.draw(cr, p.width, p.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    int out = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v =
                *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); // opaque: no premultiply
            unsigned char* px = pixels + y * out + x * 3;
            px[0] = (v >> 16) & 0xff;
            px[1] = (v >> 8) & 0xff;
            px[2] = v & 0xff;
        }
    GError* error = nullptr;
    bool ok = gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", &error, "quality", "90", nullptr);
    if (error) {
        std::fprintf(stderr, "drawart: %s: %s\n", path.c_str(), error->message);
        g_error_free(error);
    }
    g_object_unref(pixbuf);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peer") {
        for (const Picture& p : peerPictures()) {
            cairo_surface_t* surface = render(p);
            std::string path = std::string(argv[2]) + "/" + p.name;
            bool ok = p.name.ends_with(".jpg")
                          ? writeJpeg(surface, path)
                          : cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(surface);
            if (!ok) {
                std::fprintf(stderr, "drawart: %s could not be written\n", path.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawart OUT_DIR | drawart --peer DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    for (const Picture& p : pictures()) {
        cairo_surface_t* surface = render(p);
        std::string path = dir + "/" + p.name + "@2x.png";
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "drawart: %s: %s\n", path.c_str(), cairo_status_to_string(status));
            return 1;
        }
    }
    return 0;
}
