// Forward declarations of the graphics module's types, for headers that only name them.
#pragma once

namespace platform {

class Canvas;
class Image;
class TextLayout;
class TextMeasurer;
struct AffineTransform;
struct Color;
struct EdgeInsets;
struct Font;
struct Point;
struct Rect;
struct Size;

} // namespace platform
