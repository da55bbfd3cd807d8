#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

#include <span>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Draws anti-aliased vector shapes into a fresh transparent image, for the art the game makes in
// code. Coordinates are image pixels, origin at the top left, +y down. Shapes are composited over
// what is already there. For anything beyond these helpers, draw on cairo() directly; the painter
// owns the cairo context and surface for its whole life.
class ImagePainter {
  public:
    ImagePainter(int width, int height);
    ~ImagePainter();
    ImagePainter(const ImagePainter&) = delete;
    ImagePainter& operator=(const ImagePainter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cairo() { return cr_; }

    // Replaces every pixel (no compositing), transparent by default.
    void Clear(Color color = Color::Clear());
    void FillRect(float x, float y, float w, float h, Color color);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void StrokeCircle(Vector2 centre, float radius, float lineWidth, Color color);
    void FillEllipse(Vector2 centre, float radiusX, float radiusY, Color color);
    void FillPolygon(std::span<const Vector2> points, Color color);
    void StrokePolyline(std::span<const Vector2> points, float lineWidth, Color color,
                        bool closed = false);
    // A disc whose colour runs from inner at the centre to outer at the rim: glows, soft dots.
    void FillRadialGradient(Vector2 centre, float radius, Color inner, Color outer);
    // A rectangle whose colour runs from `from` at its top (or left) edge to `to` at the other.
    void FillLinearGradient(float x, float y, float w, float h, Color from, Color to,
                            bool vertical = true);

    // The pixels drawn so far, un-premultiplied into straight-alpha RGBA. Throws
    // std::runtime_error with cairo's reason when drawing failed (a context in error draws
    // nothing more: out of memory, a restore without a save, a bad matrix).
    Bitmap ToBitmap();

    // Lettering drawn through cairo's font API loads fontconfig, and both keep their font caches
    // until told to let go. A process calls this once at its very end, when no painter is alive,
    // so it leaves nothing behind (the sanitized build's leak checker says so).
    static void ReleaseFontCaches();

  private:
    void SetSource(Color color);
    void Fill(Color color);

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace engine
