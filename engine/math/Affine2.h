#pragma once

#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

// A 2D affine map (u, v) -> (a u + c v + x, b u + d v + y). Bones need the full matrix rather
// than position/angle/scale because a rotated child under a non-uniformly scaled parent shears.
// (a, b) is the image of the local x axis, (c, d) of the local y axis.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    // Translate, then rotate (degrees, anticlockwise), then scale: the order of Transform.
    static Affine2 FromTrs(float px, float py, float degrees, float sx, float sy) {
        float r = degrees * kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, px, py};
    }

    static Affine2 Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2 Trs(Vector2 translation, float degrees, Vector2 scale) {
        return FromTrs(translation.x, translation.y, degrees, scale.x, scale.y);
    }

    // The map that applies o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.x + c * o.y + x, b * o.x + d * o.y + y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + x, b * p.x + d * p.y + y}; }
    Vector2 ApplyDirection(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vector2 ApplyVector(Vector2 v) const { return ApplyDirection(v); }
    float Determinant() const { return a * d - b * c; }

    // False when the map collapses the plane (a zero scale); out is left untouched then.
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        out = {ia, ib, ic, id, -(ia * x + ic * y), -(ib * x + id * y)};
        return true;
    }

    // Only meaningful when the determinant is not zero (a frame scaled to nothing has none).
    Affine2 Inverse() const {
        Affine2 out;
        Inverse(out);
        return out;
    }

    Vector2 origin() const { return {x, y}; }
    // The direction of the local x axis, in degrees anticlockwise from the parent's x axis.
    float angle() const { return std::atan2(b, a) * kRad2Deg; }
    // Lengths of the images of the local axes.
    Vector2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
