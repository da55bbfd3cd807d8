#include "engine/render/GeometryBatch.h"

#include <cmath>

namespace engine {

namespace {

bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Corners in order around an upright rectangle: each edge is horizontal or vertical.
bool Upright(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
    const SDL_FPoint &p = a.position, &q = b.position, &r = c.position, &s = d.position;
    return (Same(p.y, q.y) && Same(q.x, r.x) && Same(r.y, s.y) && Same(s.x, p.x)) ||
           (Same(p.x, q.x) && Same(q.y, r.y) && Same(r.x, s.x) && Same(s.y, p.y));
}

void Snap(SDL_Vertex& v) {
    v.position.x = std::round(v.position.x);
    v.position.y = std::round(v.position.y);
}

// Where a corner of an upright rectangle sits in top left, top right, bottom right, bottom left
// order.
int Corner(const SDL_Vertex& v, float midX, float midY) {
    const bool right = v.position.x > midX, bottom = v.position.y > midY;
    return bottom ? (right ? 2 : 3) : (right ? 1 : 0);
}

}  // namespace

void GeometryBatch::SetRenderer(SDL_Renderer* renderer) {
    Flush();
    renderer_ = renderer;
    SDL_RendererInfo info;
    snap_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE);
}

void GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
}

void GeometryBatch::Quad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                         const SDL_Vertex& d) {
    if (vertices_.size() + 4 > kMaxVertices) Flush();
    const int base = static_cast<int>(vertices_.size());
    if (snap_ && Upright(a, b, c, d)) {
        // The software renderer blits an upright rectangle instead of filling two triangles
        // only when its corners come in this order (ten times faster).
        const float midX = 0.25f * (a.position.x + b.position.x + c.position.x + d.position.x);
        const float midY = 0.25f * (a.position.y + b.position.y + c.position.y + d.position.y);
        SDL_Vertex ordered[4] = {a, b, c, d};
        for (const SDL_Vertex* v : {&a, &b, &c, &d}) ordered[Corner(*v, midX, midY)] = *v;
        // A blit cannot turn the image a quarter, yet that renderer blits such a quad anyway in
        // some corner orders; a corner moved by a hair keeps it from being taken for a rectangle.
        const bool blittable = Same(ordered[0].tex_coord.y, ordered[1].tex_coord.y) &&
                               Same(ordered[0].tex_coord.x, ordered[3].tex_coord.x);
        for (SDL_Vertex& v : ordered) Snap(v);
        if (!blittable) ordered[1].position.x += 1.0f / 64.0f;
        vertices_.insert(vertices_.end(), ordered, ordered + 4);
    } else {
        vertices_.push_back(a);
        vertices_.push_back(b);
        vertices_.push_back(c);
        vertices_.push_back(d);
    }
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    if (renderer_) {
        if (texture_)
            SDL_SetTextureBlendMode(texture_, blend_);
        else
            SDL_SetRenderDrawBlendMode(renderer_, blend_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
