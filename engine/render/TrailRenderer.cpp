/*
 * Update samples the object's position into a fixed ring of timed points, oldest at first_, and
 * Draw walks the ring backwards to build the ribbon. Both measure age against clock_, which moves
 * only in Update.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/render/Ribbon.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// At least two slots, so the modulo by the ring's size never divides by zero.
TrailRenderer::TrailRenderer(int capacity) : ring_(static_cast<size_t>(std::max(2, capacity))) {}

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    return ring_[static_cast<size_t>((first_ + index) % static_cast<int>(ring_.size()))];
}

Vector2 TrailRenderer::point(int index) const { return At(index).position; }

void TrailRenderer::Update() {
    clock_ += engine().time().deltaTime();
    // Points lie in order of birth, so expiry can stop at the first one still young enough.
    while (count_ > 0 && clock_ - At(0).born >= lifetime_) {
        first_ = (first_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
    if (!emitting_) return;
    const Vector2 at = transform().position().xy();
    if (count_ > 0 && (At(count_ - 1).position - at).SqrMagnitude() < minDistance_ * minDistance_)
        return;
    const int capacity = static_cast<int>(ring_.size());
    // With capacity 4 and first_ 1, a full ring moves first_ to 2 and writes slot (2 + 3) % 4 = 1,
    // the one just freed.
    if (count_ == capacity) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    ring_[static_cast<size_t>((first_ + count_) % capacity)] = {at, clock_};
    ++count_;
}

void TrailRenderer::Draw(DrawContext& context) {
    if (count_ == 0 || lifetime_ <= 0.0f) return;
    const Vector2 head = transform().position().xy();
    // Index 0 is the head, then the points from newest to oldest.
    auto at = [&](int i) {
        RibbonPoint p;
        float age = 0.0f;
        if (i == 0) {
            p.position = head;
        } else {
            // i = 1 reads the newest point and i = count_ the oldest, At(0).
            const Point& q = At(count_ - i);
            p.position = q.position;
            age = std::clamp((clock_ - q.born) / lifetime_, 0.0f, 1.0f);
        }
        p.width = startWidth_ + (endWidth_ - startWidth_) * age;
        p.color = gradient_.Evaluate(age);
        return p;
    };
    DrawRibbon(context, count_ + 1, at, blendMode());
}

}  // namespace engine
