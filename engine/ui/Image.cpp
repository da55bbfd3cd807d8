#include "engine/ui/Image.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTextureLibrary.h"

#include <cmath>

namespace engine {

namespace {

// Emits triangles of a rect given in normalised coordinates (0..1 across rect) with explicit uvs.
struct Emitter {
    const Rect& rect;
    std::vector<UiVertex>& out;

    // With rect.x = -50 and a width of 100, a normalised x of 0.25 lands at -25.
    Vector2 At(Vector2 n) const { return {rect.x + n.x * rect.width, rect.y + n.y * rect.height}; }
    void Triangle(Vector2 a, Vector2 ua, Vector2 b, Vector2 ub, Vector2 c, Vector2 uc) {
        out.push_back({At(a), ua});
        out.push_back({At(b), ub});
        out.push_back({At(c), uc});
    }
    // The two triangles share the diagonal from n0 to n1. Vertices are repeated rather than
    // indexed, so a quad adds six.
    void Quad(Vector2 n0, Vector2 n1, Vector2 uv0, Vector2 uv1) {
        Triangle(n0, uv0, {n1.x, n0.y}, {uv1.x, uv0.y}, n1, uv1);
        Triangle(n0, uv0, n1, uv1, {n0.x, n1.y}, {uv0.x, uv1.y});
    }
};

Vector2 UvAt(const Rect& uv, Vector2 n) { return {uv.x + n.x * uv.width, uv.y + n.y * uv.height}; }

// Splits a texture span into pieces that each fall inside one repeat of the texture: for each,
// the normalised start and end across the element and the texture coordinate at the start.
template <class Visit>
void ForEachRepeat(float start, float length, Visit visit) {
    // A zero or negative span becomes one piece with its coordinates unwrapped. This avoids
    // dividing by zero below and keeps mirrored images: start 1 with length -1 runs from 1 to 0.
    if (length <= 0.0f) {
        visit(0.0f, 1.0f, start, start + length);
        return;
    }
    float end = start + length;
    // Start 0.5 with length 2 gives three pieces: 0..0.25 showing 0.5..1, 0.25..0.75 showing 0..1,
    // and 0.75..1 showing 0..0.5. Subtracting the cell keeps each piece's coordinates within 0..1.
    for (float cell = std::floor(start); cell < end; cell += 1.0f) {
        float a = std::fmax(start, cell), b = std::fmin(end, cell + 1.0f);
        if (b <= a) continue;
        visit((a - start) / length, (b - start) / length, a - cell, b - cell);
    }
}

// Crosses the column pieces with the row pieces: a uvRect at 0, 0 that is 2 wide and 3 high yields
// six quads.
void BuildSimple(Emitter& e, const Rect& uv) {
    ForEachRepeat(uv.x, uv.width, [&](float s0, float s1, float u0, float u1) {
        ForEachRepeat(uv.y, uv.height, [&](float t0, float t1, float v0, float v1) {
            e.Quad({s0, t0}, {s1, t1}, {u0, v0}, {u1, v1});
        });
    });
}

// Clockwise angle from up, in degrees, to the point on the border of the unit square.
Vector2 SquareBorder(float degrees) {
    float r = degrees * kDeg2Rad;
    Vector2 d{std::sin(r), std::cos(r)};
    // Stretches the direction until its larger component reaches 0.5, the distance from centre to
    // side. 45 degrees gives the corner (1, 1) and 90 degrees gives (1, 0.5). Sine and cosine are
    // never both zero, so the division holds.
    float reach = 0.5f / std::fmax(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

// Walks the sweep from the origin, one triangle per stretch between corners. A quarter from Top,
// clockwise, sweeps 90 degrees and makes two triangles, 0..45 and 45..90; a full turn makes five,
// since the last corner stop lies past 360.
void BuildRadial(Emitter& e, const ImageShape& shape) {
    float sweep = shape.fillAmount * 360.0f;
    if (sweep <= 0.0f) return;
    float start = shape.fillOrigin == FillOrigin::Right    ? 90.0f
                  : shape.fillOrigin == FillOrigin::Bottom ? 180.0f
                  : shape.fillOrigin == FillOrigin::Left   ? 270.0f
                                                           : 0.0f;
    // Angles are measured clockwise, so a counterclockwise fill subtracts its progress from the
    // start angle.
    float sign = shape.fillClockwise ? 1.0f : -1.0f;
    // The square's corners sit at 45 + 90k degrees; the sweep breaks at each so every piece is a
    // triangle from the centre.
    float firstCorner = std::fmod(sign * (45.0f - start), 90.0f);
    // std::fmod keeps the sign of its first argument, so a negative result is moved up into range.
    // For the four origins this comes to 45 in either direction.
    if (firstCorner < 0.0f) firstCorner += 90.0f;
    // A corner right at the start would make an empty first triangle, so it is skipped.
    if (firstCorner < 1e-4f) firstCorner += 90.0f;
    const Vector2 centre{0.5f, 0.5f};
    float from = 0.0f;
    for (float corner = firstCorner;; corner += 90.0f) {
        float to = std::fmin(corner, sweep);
        Vector2 a = SquareBorder(start + sign * from), b = SquareBorder(start + sign * to);
        e.Triangle(centre, UvAt(shape.uvRect, centre), a, UvAt(shape.uvRect, a), b,
                   UvAt(shape.uvRect, b));
        from = to;
        if (to >= sweep) break;
    }
}

// Nine pieces: cuts at the borders across the rect and across the picture. Pieces of no size
// (a border of 0, a middle squeezed out) are left out. The cuts are placed in units from the
// rect's own edges, not as fractions of it, so a border lands on exactly the pixel it would in
// the picture painted at the rect's size.
void BuildSliced(Emitter& e, const ImageShape& shape) {
    const Rect& r = e.rect;
    const SliceBorder& b = shape.border;
    if (r.width <= 0.0f || r.height <= 0.0f || shape.spriteSize.x <= 0.0f || shape.spriteSize.y <= 0.0f) {
        BuildSimple(e, {0.0f, 0.0f, 1.0f, 1.0f});
        return;
    }
    auto cuts = [](float from, float length, float size, float low, float high, float (&at)[4], float (&uv)[4]) {
        const float squeeze = low + high > length ? length / (low + high) : 1.0f;
        at[0] = from;
        at[1] = from + low * squeeze;
        at[2] = from + length - high * squeeze;
        at[3] = from + length;
        uv[0] = 0.0f;
        uv[1] = low / size;
        uv[2] = (size - high) / size;  // not 1 - high / size, which misses the texel edge
        uv[3] = 1.0f;
    };
    float xs[4], us[4], ys[4], vs[4];
    cuts(r.x, r.width, shape.spriteSize.x, b.left, b.right, xs, us);
    cuts(r.y, r.height, shape.spriteSize.y, b.bottom, b.top, ys, vs);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Vector2 p0{xs[col], ys[row]}, p1{xs[col + 1], ys[row + 1]};
            const Vector2 t0{us[col], vs[row]}, t1{us[col + 1], vs[row + 1]};
            e.out.push_back({p0, t0});
            e.out.push_back({{p1.x, p0.y}, {t1.x, t0.y}});
            e.out.push_back({p1, t1});
            e.out.push_back({p0, t0});
            e.out.push_back({p1, t1});
            e.out.push_back({{p0.x, p1.y}, {t0.x, t1.y}});
        }
}

}  // namespace

void BuildImageGeometry(const Rect& rect, const ImageShape& shape, std::vector<UiVertex>& out) {
    out.clear();
    Emitter e{rect, out};
    if (shape.type == ImageType::Simple) {
        BuildSimple(e, shape.uvRect);
        return;
    }
    if (shape.type == ImageType::Sliced) {
        BuildSliced(e, shape);
        return;
    }
    float amount = Clamp01(shape.fillAmount);
    if (amount <= 0.0f) return;
    switch (shape.fillMethod) {
        case FillMethod::Horizontal: {
            bool fromRight = shape.fillOrigin == FillOrigin::Right;
            Vector2 n0{fromRight ? 1.0f - amount : 0.0f, 0.0f};
            Vector2 n1{fromRight ? 1.0f : amount, 1.0f};
            e.Quad(n0, n1, UvAt(shape.uvRect, n0), UvAt(shape.uvRect, n1));
            break;
        }
        case FillMethod::Vertical: {
            bool fromTop = shape.fillOrigin == FillOrigin::Top;
            Vector2 n0{0.0f, fromTop ? 1.0f - amount : 0.0f};
            Vector2 n1{1.0f, fromTop ? 1.0f : amount};
            e.Quad(n0, n1, UvAt(shape.uvRect, n0), UvAt(shape.uvRect, n1));
            break;
        }
        case FillMethod::Radial360:
            BuildRadial(e, shape);
            break;
    }
}

void Image::SetSprite(std::string id) {
    // Compared before the move. Setting the same unknown id again keeps the warning silent; a new
    // id may warn once more.
    if (id != sprite_) warnedMissing_ = false;
    sprite_ = std::move(id);
}

void Image::SetNativeSize() {
    Canvas* canvas = Canvas::Of(gameObject());
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!canvas || !rt || !canvas->textures().Has(sprite_)) {
        // The reasons are tested in the same order as the condition, so the message names the
        // first one that failed.
        Log::Warning("Image '" + gameObject().name() + "': no native size (" +
                         (!canvas ? "not under a canvas"
                          : !rt   ? "no RectTransform"
                                  : "unknown sprite '" + sprite_ + "'") +
                         ")",
                     &gameObject());
        return;
    }
    rt->SetSize(canvas->textures().Size(sprite_));
}

void Image::Draw(UiDrawContext& context, const ElementLayout& layout, Color multiplier) {
    SDL_Texture* texture = nullptr;
    if (!sprite_.empty()) {
        texture = context.textures().TextureFor(sprite_, context.renderer());
        if (!texture && !warnedMissing_) {
            warnedMissing_ = true;
            Log::Warning("Image '" + gameObject().name() + "': unknown sprite '" + sprite_ +
                             "', drawn as its colour",
                         &gameObject());
        }
    }
    if (shape_.type == ImageType::Sliced && texture) {
        shape_.spriteSize = context.textures().Size(sprite_);
        shape_.border = context.textures().Border(sprite_);
    }
    BuildImageGeometry(layout.rect, shape_, geometry_);
    Color c = color() * multiplier;
    for (const UiVertex& v : geometry_) context.Add(layout.toCanvas.Apply(v.position), c, v.uv);
    context.Flush(texture);
}

}  // namespace engine
