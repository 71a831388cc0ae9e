// A drawing surface in points, on cairo, that produces an Image (an "image context").
//
// Coordinates are points with the origin at the top left; the surface holds size * scale pixels.
// State (colours, line width and cap, blend mode, transform, clip) is saved and restored as a
// stack with save()/restore(). A Canvas belongs to one thread at a time.
//
//     Canvas canvas({100, 100});                       // transparent, scale 1
//     canvas.drawImage(*previous, Rect(0, 0, 100, 100));
//     canvas.setLineCap(LineCap::Round);
//     canvas.setBlendMode(BlendMode::Clear);           // an eraser: removes what lies below
//     canvas.strokeLine({10, 10}, {90, 90});
//     std::shared_ptr<Image> drawing = canvas.makeImage();
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Image;

enum class LineCap { Butt, Round, Square };
// Normal paints over what is there; Clear erases where it paints; Copy replaces, alpha included.
enum class BlendMode { Normal, Clear, Copy };
// An opaque canvas starts black and makes images without alpha; a transparent one starts clear.
enum class Opacity { Transparent, Opaque };

class Canvas {
public:
    explicit Canvas(Size size, double scale = 1.0, Opacity opacity = Opacity::Transparent);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Size size() const { return m_size; }
    double scale() const { return m_scale; }

    void save();
    void restore();
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    // Multiplies the current transform by the affine matrix [a b c d tx ty] (x' = a x + c y + tx).
    void concat(double a, double b, double c, double d, double tx, double ty);
    // Narrows the clip to `rect`, its `corners` rounded by `cornerRadius` (the others square).
    void clip(const Rect& rect, double cornerRadius = 0, RectCorner corners = RectCorner::All);

    void setFillColor(Color color) { m_fill = color; }
    void setStrokeColor(Color color) { m_stroke = color; }
    // By default 1 point.
    void setLineWidth(double width) { m_lineWidth = width; }
    // By default Butt.
    void setLineCap(LineCap cap) { m_lineCap = cap; }
    // By default Normal.
    void setBlendMode(BlendMode mode) { m_blendMode = mode; }

    void strokeLine(Point from, Point to);
    // Strokes the open polyline through `points`.
    void strokePolyline(const std::vector<Point>& points);
    void fillRect(const Rect& rect, double cornerRadius = 0, RectCorner corners = RectCorner::All);
    // Strokes the outline of `rect` centred on its edge (half the width lies outside).
    void strokeRect(const Rect& rect, double cornerRadius = 0, RectCorner corners = RectCorner::All);
    // Draws `image` scaled into `rect`. Both drawings stamp the image as drawn (Image::markDrawn), so
    // a picture on screen keeps its pixels; on the main thread one that gave them back draws its
    // stand-in (or nothing) while they are decoded off it (Image::surfaceForDrawing).
    void drawImage(const Image& image, const Rect& rect, double alpha = 1.0);
    // Draws the shape of `image` (its alpha) scaled into `rect`, filled with `color`: a template.
    void drawImageTinted(const Image& image, const Rect& rect, Color color);

    // Everything drawn between begin and end is composited at once with `alpha` (group opacity).
    void beginTransparencyLayer(double alpha);
    void endTransparencyLayer();

    // The pixels so far as an image of size() at scale().
    std::shared_ptr<Image> makeImage() const;

    // For drawing code that speaks cairo (text, the renderer). Honour the blend mode yourself.
    cairo_t* cairo() const { return m_cr; }

private:
    struct State {
        Color fill, stroke;
        double lineWidth;
        LineCap lineCap;
        BlendMode blendMode;
    };
    void applyBlend();
    // What `rect` measures on the device, in pixels, under the current transform.
    Size devicePixelsOf(const Rect& rect) const;
    // Stamps `image` drawn into `rect` and gives the surface to draw it with; nullptr: nothing to draw.
    cairo_surface_t* surfaceToDraw(const Image& image, const Rect& rect) const;
    // Maps `surface`'s pixels onto `rect` and clips to it.
    void placeSurface(cairo_surface_t* surface, const Rect& rect);
    void addRectPath(const Rect& rect, double cornerRadius, RectCorner corners);

    Size m_size;
    double m_scale;
    Opacity m_opacity;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    Color m_fill = Color::black();
    Color m_stroke = Color::black();
    double m_lineWidth = 1.0;
    LineCap m_lineCap = LineCap::Butt;
    BlendMode m_blendMode = BlendMode::Normal;
    std::vector<State> m_saved;
    std::vector<double> m_layerAlphas;
};

} // namespace platform
