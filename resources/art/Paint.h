// The drawing kit the picture families share: the palette, a picture and its drawing, pens and
// words, glyphs, plates and the scenes (backgrounds, trains, people, adverts) that several families
// draw, and the families' own lists.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace drawart {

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

// A glyph drawn white on a plate `w` points across.
using Glyph = std::function<void(cairo_t*, double)>;
enum class Plate { Tile, Disc };

// The height of a full-screen advert drawn 160 points wide: the shape of a 375 x 667 point screen, so
// that filling the screen crops none of it.
constexpr double kFullScreenHeight = 160 * 667.0 / 375;

// One of the shop's goods drawn in the square of side `s` centred on (cx, cy).
using Product = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Pens, words, glyphs and plates (Paint.cpp).
void colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pen(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
void line(cairo_t* cr, double x1, double y1, double x2, double y2);
void words(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c, bool bold = false,
           double width = 0, double alpha = 1.0);
void wifiGlyph(cairo_t* cr, double cx, double cy, double s, double stroke);
void newsGlyph(cairo_t* cr, double x, double y, double s, double stroke);
void compassGlyph(cairo_t* cr, double x, double y, double s, double stroke);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);
void bubblePath(cairo_t* cr, double x, double y, double w, double h);
void gearPath(cairo_t* cr, double cx, double cy, double r);
void giftGlyph(cairo_t* cr, double x, double y, double s);
void tick(cairo_t* cr, double x, double y, double s, double stroke);
void cross(cairo_t* cr, double cx, double cy, double half, double stroke);
Draw plate(Plate shape, Rgb c, Glyph glyph);
Draw tile(Rgb c, Glyph glyph);
Draw disc(Rgb c, Glyph glyph);
Draw tabIcon(bool selected, std::function<void(cairo_t*, double)> glyph);
void shopPictogram(cairo_t* cr, double cx, double cy, double r);

// What several families draw: backgrounds, signs, trains, people, adverts (Scenes.cpp).
void fillGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void lineSign(cairo_t* cr, double x, double y, double w, double h, const char* text, double size);
void trainCar(cairo_t* cr, double x, double y, double w, double h, Rgb body, Rgb band, Rgb window);
void skyline(cairo_t* cr, double w, double base, double height, bool night);
void person(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
void cup(cairo_t* cr, double cx, double cy, double s, Rgb c);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void note(cairo_t* cr, double x, double y, double s, Rgb c);
void book(cairo_t* cr, double cx, double cy, double s, Rgb c);
Draw advert(Rgb top, Rgb bottom, std::function<void(cairo_t*, double, double)> picture, const char* headline,
            const char* line2, const char* foot);
Draw banner(Rgb top, Rgb bottom, std::function<void(cairo_t*, double, double, double)> picture,
            const char* text, const char* small);
Draw screenshot(bool wifiPage);

// The bundle's pictures and the launch advert (BundleArt.cpp).
std::vector<Picture> pictures();
Picture launchAdvert();

// The shop's goods photographed (GoodsArt.cpp).
void goodsPhotos(std::vector<Picture>& all);

// The photo galleries and their platform scene (GalleryArt.cpp).
void platformScene(cairo_t* cr, double w, double h, Rgb wall, bool doors);
void galleryPhotos(std::vector<Picture>& all);

// The recommended apps' icons and their wheel (AppIconArt.cpp).
void wheel(cairo_t* cr, double cx, double cy, double r);
void appIcons(std::vector<Picture>& all);

// The news stories, their station scene and the figures of the city (StoryArt.cpp).
Draw stationStory(Rgb wall, const char* sign, std::function<void(cairo_t*, double, double)> subject);
void storyPictures(std::vector<Picture>& all);
void tree(cairo_t* cr, double x, double y, double s, Rgb crown);
void flats(cairo_t* cr, double x, double y, double w, double h, Rgb face);
void singer(cairo_t* cr, double x, double y, double s, Rgb c);
void stall(cairo_t* cr, double x, double y, double w, double h, Rgb c);
void lantern(cairo_t* cr, double x, double y, double s);
void walkwayPictures(std::vector<Picture>& all);

// The news channels' stories (ChannelArt.cpp).
void channelPictures(std::vector<Picture>& all);

// Every picture of the peer's web site (PeerArt.cpp).
std::vector<Picture> peerPictures();

} // namespace drawart
