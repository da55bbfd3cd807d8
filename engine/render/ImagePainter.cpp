/*
 * Builds each shape as a cairo path on one ARGB32 surface, then converts the surface to
 * straight-alpha RGBA. The drawing calls share a single context: each leaves its path to a fill or
 * stroke, which consumes it, so the next shape starts from an empty path. Source colour, line
 * width, joins and caps stay set in the context until something changes them. The shape calls
 * don't check cairo's status; an error sticks to the context and surfaces in ToBitmap.
 */
#include "engine/render/ImagePainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

// surface_ is declared before cr_, so it is ready when cairo_create needs it. On failure cairo
// returns an object in an error state, not null, so construction still completes.
ImagePainter::ImagePainter(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    assert(width > 0 && height > 0);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// The context holds its own reference to the surface, so the pixels go only when both references
// are dropped.
ImagePainter::~ImagePainter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ImagePainter::SetSource(Color color) {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
}

void ImagePainter::Fill(Color color) {
    SetSource(color);
    cairo_fill(cr_);
}

void ImagePainter::Clear(Color color) {
    cairo_save(cr_);
    // Under the default OVER operator, painting a transparent colour would change nothing; SOURCE
    // overwrites alpha too. The save and restore keep that operator from leaking into later
    // shapes.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetSource(color);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void ImagePainter::FillRect(float x, float y, float w, float h, Color color) {
    cairo_rectangle(cr_, x, y, w, h);
    Fill(color);
}

void ImagePainter::FillRoundedRect(float x, float y, float w, float h, float radius, Color color) {
    // Limits the radius to half the shorter side so that corner arcs can't overlap: a 100 by 20
    // box asked for radius 30 gets 10, giving semicircular ends.
    float r = std::fmin(radius, std::fmin(w, h) * 0.5f);
    constexpr double q = kPi / 2.0;
    // The arcs run clockwise on screen from the top right corner. cairo joins each arc to the
    // previous one with a straight line, which supplies the edges.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -q, 0.0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0.0, q);
    cairo_arc(cr_, x + r, y + h - r, r, q, 2.0 * q);
    cairo_arc(cr_, x + r, y + r, r, 2.0 * q, 3.0 * q);
    cairo_close_path(cr_);
    Fill(color);
}

void ImagePainter::FillCircle(Vector2 centre, float radius, Color color) {
    // Without a new sub-path, cairo_arc would first draw a line from any current point to the
    // start of the circle.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0.0, 2.0 * kPi);
    Fill(color);
}

void ImagePainter::StrokeCircle(Vector2 centre, float radius, float lineWidth, Color color) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0.0, 2.0 * kPi);
    cairo_set_line_width(cr_, lineWidth);
    SetSource(color);
    cairo_stroke(cr_);
}

void ImagePainter::FillEllipse(Vector2 centre, float radiusX, float radiusY, Color color) {
    // A zero scale can't be inverted and would put the whole context in error, stopping all later
    // drawing.
    if (radiusX <= 0.0f || radiusY <= 0.0f) return;
    cairo_save(cr_);
    cairo_translate(cr_, centre.x, centre.y);
    cairo_scale(cr_, radiusX, radiusY);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    // The path isn't part of the saved state and its points are already transformed, so the
    // ellipse survives the restore.
    cairo_restore(cr_);
    Fill(color);
}

void ImagePainter::FillPolygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return;
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
    Fill(color);
}

void ImagePainter::StrokePolyline(std::span<const Vector2> points, float lineWidth, Color color,
                                  bool closed) {
    if (points.size() < 2) return;
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    // Closing gives the seam a round join like the other corners; an open line gets round caps at
    // its two ends.
    if (closed) cairo_close_path(cr_);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    SetSource(color);
    cairo_stroke(cr_);
}

void ImagePainter::FillRadialGradient(Vector2 centre, float radius, Color inner, Color outer) {
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(centre.x, centre.y, 0.0, centre.x, centre.y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0.0, 2.0 * kPi);
    cairo_set_source(cr_, pattern);
    cairo_fill(cr_);
    // Drops only this function's reference; the context keeps the pattern alive while it is the
    // current source.
    cairo_pattern_destroy(pattern);
}

void ImagePainter::FillLinearGradient(float x, float y, float w, float h, Color from, Color to,
                                      bool vertical) {
    // The axis sets only the direction of change; colour is constant across it.
    cairo_pattern_t* pattern = vertical ? cairo_pattern_create_linear(x, y, x, y + h)
                                        : cairo_pattern_create_linear(x, y, x + w, y);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, to.r, to.g, to.b, to.a);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source(cr_, pattern);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
}

namespace {

// (c * 255 + a / 2) / a for every alpha, as a multiply and a shift: with the numerator under
// 2^16 and the divisor under 2^8, a 24-bit rounded-up reciprocal gives the exact quotient. Art is
// converted by the screenful at start-up, where a division per channel showed.
struct Unpremultiply {
    uint32_t reciprocal[256] = {};
    Unpremultiply() {
        // Rounding up matters: for c = 50, a = 100 the numerator is 12800 and the reciprocal
        // 167773, which gives 128, while 167772 would give 127. Entry 0 stays 0.
        for (uint32_t a = 1; a < 256; ++a) reciprocal[a] = ((1u << 24) + a - 1) / a;
    }
    uint8_t operator()(uint32_t c, uint32_t a) const {
        // The product fits in 32 bits because a premultiplied channel never exceeds its alpha,
        // keeping the quotient below 256.
        const uint32_t q = ((c * 255 + a / 2) * reciprocal[a]) >> 24;
        return static_cast<uint8_t>(std::min<uint32_t>(255, q));
    }
};

}  // namespace

Bitmap ImagePainter::ToBitmap() {
    static const Unpremultiply unpremultiply;
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface_);
    // A context in error has stopped drawing: what it holds is not the picture asked for.
    if (cairo_status_t status = cairo_status(cr_); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    if (cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    Bitmap image(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // Source rows step by cairo's stride in bytes, while the bitmap's rows are packed at four
        // bytes a pixel.
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        uint8_t* out = &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4];
        for (int x = 0; x < width_; ++x, out += 4) {
            // cairo keeps premultiplied 0xAARRGGBB words in native byte order.
            uint32_t p;
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
            const uint32_t a = p >> 24;
            // The loop header advances out, so skipping a pixel keeps both sides in step.
            if (a == 0) continue;  // the bitmap starts clear
            // At full alpha the stored channels are already the straight ones, so the table isn't
            // needed.
            if (a == 255) {
                out[0] = static_cast<uint8_t>(p >> 16);
                out[1] = static_cast<uint8_t>(p >> 8);
                out[2] = static_cast<uint8_t>(p);
                out[3] = 255;
                continue;
            }
            out[0] = unpremultiply((p >> 16) & 0xff, a);
            out[1] = unpremultiply((p >> 8) & 0xff, a);
            out[2] = unpremultiply(p & 0xff, a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

void ImagePainter::ReleaseFontCaches() {
    // cairo goes first because its cached fonts hold fontconfig objects, which must still be valid
    // while it releases them.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace engine
