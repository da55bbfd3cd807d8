/*
 * Grows a jagged bolt by repeated midpoint splitting and draws it as flat quads. Update counts
 * game time and calls Trigger, which rebuilds the segments from the current end points. Draw only
 * reads them, so the shape holds still between triggers even if the objects move.
 */
#include "engine/render/LightningBolt.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr uint64_t kLightningSeed = 0x7e57b017;

// Every segment of a generation can become two plus a branch, so this bounds any bolt.
size_t Capacity(int generations) {
    size_t n = 1;
    for (int i = 0; i < generations; ++i) n *= 3;
    return n;
}

}  // namespace

// The creation index shifts the seed, so bolts with different indexes draw from different random
// sequences.
LightningBolt::LightningBolt() : random_(kLightningSeed + creationIndex()) {
    SetBlendMode(BlendMode::Additive);
    SetGenerations(generations_);
}

void LightningBolt::SetGenerations(int generations) {
    generations_ = std::clamp(generations, 1, kMaxGenerations);
    // Both buffers need the full size because Trigger swaps them after each generation.
    segments_.reserve(Capacity(generations_));
    scratch_.reserve(Capacity(generations_));
}

Vector2 LightningBolt::EndPoint() const {
    return endObject_ ? endObject_->transform().position().xy() : endPosition_.xy();
}

void LightningBolt::Clear() {
    segments_.clear();
    sinceLast_ = 0.0f;
    firstPending_ = false;
}

void LightningBolt::Update() {
    if (manual_) return;
    sinceLast_ += engine().time().deltaTime();
    // A whole number of ticks per interval must not lose one to rounding.
    if (firstPending_ || sinceLast_ + 1e-5f >= interval_) Trigger();
}

void LightningBolt::Trigger() {
    sinceLast_ = 0.0f;
    firstPending_ = false;
    const Vector2 start = transform().position().xy();
    const Vector2 end = EndPoint();
    segments_.clear();
    segments_.push_back({start, end, 1.0f});
    // With length 10 and chaos 0.15, midpoints move by up to 1.5 either way in the first
    // generation, 0.75 in the next, then 0.375.
    float reach = chaos_ * (end - start).Magnitude();
    const size_t capacity = segments_.capacity();
    for (int g = 0; g < generations_; ++g) {
        scratch_.clear();
        for (const Segment& s : segments_) {
            Vector2 along = s.to - s.from;
            Vector2 normal = Vector2{-along.y, along.x}.Normalized();
            Vector2 mid = (s.from + s.to) * 0.5f + normal * (random_.Range(-1.0f, 1.0f) * reach);
            scratch_.push_back({s.from, mid, s.intensity});
            scratch_.push_back({mid, s.to, s.intensity});
            // The first split sets the bolt's shape; branches start from the second.
            if (g > 0 && scratch_.size() < capacity && random_.Value() < branchChance_) {
                Vector2 stem = mid - s.from;
                float turn = random_.Range(15.0f, 40.0f) * (random_.Value() < 0.5f ? -1.0f : 1.0f);
                // A branch is 0.7 times as long as the half it leaves, and its halved intensity
                // passes to its own pieces, so a branch off a branch has 0.25.
                Vector2 branch = RotateZ(Vector3(stem), turn).xy() * 0.7f;
                scratch_.push_back({mid, mid + branch, s.intensity * 0.5f});
            }
        }
        std::swap(segments_, scratch_);
        reach *= 0.5f;
    }
}

void LightningBolt::Draw(DrawContext& context) {
    if (segments_.empty()) return;
    auto stroke = [&](const Segment& s, float width, Color color) {
        Vector2 along = s.to - s.from;
        Vector2 side = Vector2{-along.y, along.x}.Normalized() * (0.5f * width);
        const Vector2 corners[4] = {s.from - side, s.from + side, s.to + side, s.to - side};
        const Color colors[4] = {color, color, color, color};
        context.SolidQuad(corners, colors, blendMode());
    };
    // All glows go down before any core, so under a blend mode that covers what is behind, no glow
    // hides a neighbouring core.
    for (const Segment& s : segments_)
        stroke(s, width_ * 4.0f * s.intensity, glow_.WithAlpha(glow_.a * s.intensity));
    for (const Segment& s : segments_)
        stroke(s, width_ * s.intensity, color_.WithAlpha(color_.a * s.intensity));
}

}  // namespace engine
