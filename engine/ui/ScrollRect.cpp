/*
 * Moves a content element within a viewport by drag, wheel and glide, writing only its local
 * position. Each kind of movement measures the content in the viewport's frame (ComputeBounds) and
 * asks Offset how far a planned move would leave it out of bounds. During a drag OnDrag places the
 * content and Update only measures its speed; after release Update uses that speed to glide,
 * spring back or stop at an edge. Update also compares the position with that of the previous
 * frame and tells the listeners when it changed.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far past the edge a drag of overStretch shows: less and less the further it goes, never
// more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // With a view of 100, a pull of 100 gives 1 - 1/1.55 = 0.355, so about 35 units show.
    float pulled = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target that arrives in about smoothTime.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of e^-x that stays between 0 and 1 however long the frame is.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A result beyond the target, seen from where it started, becomes the target with no speed, so
    // a long frame cannot carry it across.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

const GameObject& ScrollRect::ViewportObject() const {
    return viewport_ ? *viewport_ : gameObject();
}

// Needs content_ to be set; the callers check it.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    b.view = LayoutInCanvas(ViewportObject()).rect;
    // The identity map stands in for the viewport's place on the canvas, so the corners come out
    // in the viewport's own frame.
    ElementLayout local = LayoutChild(*content_, {b.view, Affine2{}});
    const Rect& r = local.rect;
    Vector2 corners[4] = {local.toCanvas.Apply({r.x, r.y}), local.toCanvas.Apply({r.xMax(), r.y}),
                          local.toCanvas.Apply({r.xMax(), r.yMax()}),
                          local.toCanvas.Apply({r.x, r.yMax()})};
    // The content may be turned or scaled, so its box is taken over all four corners.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::fmin(lo.x, c.x), std::fmin(lo.y, c.y)};
        hi = {std::fmax(hi.x, c.x), std::fmax(hi.y, c.y)};
    }
    b.content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return b;
}

Vector2 ScrollRect::Offset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset;
    Vector2 pivot = RectTransform::ParamsOf(*content_).pivot;
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Unrestricted) break;
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        float viewMin = Min(bounds.view, axis), viewSize = Size(bounds.view, axis);
        float contentMin = Min(bounds.content, axis) + Axis(delta, axis);
        float contentMax = contentMin + Size(bounds.content, axis);
        float spare = viewSize - Size(bounds.content, axis);
        // For a view of 100, content of 60 and pivot 0.25, the spare 40 widens the extent by 10
        // below and 30 above. It then spans the view exactly when the content rests 10 from the
        // low edge.
        if (spare > 0.0f) {
            // Content smaller than the view rests where its pivot says.
            contentMin -= spare * Axis(pivot, axis);
            contentMax += spare * (1.0f - Axis(pivot, axis));
        }
        // A negative toMin is a gap at the low edge, a positive toMax one at the high edge. With a
        // view of 0..100 and content of 10..210, toMin is -10, so the content must move back by
        // 10.
        float toMin = viewMin - contentMin, toMax = viewMin + viewSize - contentMax;
        if (toMin < -0.001f)
            Axis(offset, axis) = toMin;
        else if (toMax > 0.001f)
            Axis(offset, axis) = toMax;
    }
    return offset;
}

Vector2 ScrollRect::ToViewport(Vector2 canvasPoint) const {
    ElementLayout layout = LayoutInCanvas(ViewportObject());
    // A viewport scaled to nothing has no inverse map, so the point falls back to the origin.
    if (std::fabs(layout.toCanvas.Determinant()) < 1e-12f) return {};
    return layout.toCanvas.Inverse().Apply(canvasPoint);
}

Vector2 ScrollRect::ContentPosition() const { return content_->transform().localPosition().xy(); }

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector3 p = content_->transform().localPosition();
    content_->transform().SetLocalPosition({position.x, position.y, p.z});
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content_) return {};
    Bounds b = ComputeBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float range = Size(b.content, axis) - Size(b.view, axis);
        // With a view of 0..100 and content of -50..250, this is 50 / 200 = 0.25. It is not
        // clamped, so content pulled past an edge reads below 0 or above 1.
        if (range > 0.0f) Axis(result, axis) = (Min(b.view, axis) - Min(b.content, axis)) / range;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content_) return;
    Bounds b = ComputeBounds();
    Vector2 p = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float range = Size(b.content, axis) - Size(b.view, axis);
        if (range <= 0.0f) continue;
        // Inverts normalizedPosition: 0.25 over a range of 200 puts the content's low edge 50
        // below the view's.
        float targetMin = Min(b.view, axis) - Axis(position, axis) * range;
        Axis(p, axis) += targetMin - Min(b.content, axis);
    }
    SetContentPosition(p);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    // The other axis is read and written back, so it stays where it is.
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::OnBeginDrag(Vector2 position) {
    if (!content_) return;
    dragging_ = true;
    // OnDrag measures from these two starting points instead of adding up steps, so corrections at
    // the edges do not build up during the drag.
    pointerStart_ = ToViewport(position);
    contentStart_ = ContentPosition();
}

void ScrollRect::OnDrag(Vector2 position) {
    if (!content_ || !dragging_) return;
    Vector2 delta = ToViewport(position) - pointerStart_;
    Vector2 current = ContentPosition();
    Vector2 target = current;
    if (horizontal_) target.x = contentStart_.x + delta.x;
    if (vertical_) target.y = contentStart_.y + delta.y;
    Bounds b = ComputeBounds();
    // The bounds are those of the content before the move, so the planned step is passed along.
    Vector2 offset = Offset(b, target - current);
    target += offset;
    if (movementType_ == MovementType::Elastic) {
        // Back inside, then let it show part of the way it was pulled past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0.0f)
                Axis(target, axis) -= RubberDelta(Axis(offset, axis), Size(b.view, axis));
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(Vector2) { dragging_ = false; }

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::ApplyWheel() {
    const Input& input = engine().input();
    const Vector2 wheel = input.wheel();
    if (wheel.x == 0.0f && wheel.y == 0.0f) return;
    if (!IsInteractable() || dragging_) return;
    const Vector2 at = ToViewport(Canvas::ScreenToCanvas(input.wheelPosition(), engine().viewport()));
    if (!LayoutInCanvas(ViewportObject()).rect.Contains(at)) return;
    // Turning the wheel towards you shows what lies further on: right in a strip, down in a list.
    Vector2 delta;
    // With a step of 120, a wheel.y of -1 moves a strip's content 120 left, or a list's 120 up.
    if (horizontal_) delta.x = (wheel.y - wheel.x) * wheelStep_;
    if (vertical_) delta.y = -wheel.y * wheelStep_;
    Vector2 position = ContentPosition() + delta;
    // Elastic content stops at the edge here too; the wheel never stretches it.
    if (movementType_ != MovementType::Unrestricted) position += Offset(ComputeBounds(), delta);
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::Update() {
    if (!content_) return;
    ApplyWheel();
    const float dt = engine().time().unscaledDeltaTime();
    Vector2 position = ContentPosition();
    // The first frame only sets the baseline, so the starting position is not reported as a
    // change.
    if (!hasPrevious_) {
        previousPosition_ = position;
        hasPrevious_ = true;
    }
    if (!dragging_) {
        Bounds b = ComputeBounds();
        Vector2 offset = Offset(b, {});
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            if (!(axis == 0 ? horizontal_ : vertical_)) {
                speed = 0.0f;
                continue;
            }
            float& p = Axis(position, axis);
            if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float target = p + Axis(offset, axis);
                p = SpringTowards(p, target, speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                // The spring only nears its target; a tenth of a unit out is home.
                if (speed == 0.0f && std::fabs(target - p) < 0.1f) p = target;
            } else if (inertia_) {
                // The power makes slowing independent of frame rate: at 0.135, two half-second
                // frames each keep 0.367, together 0.135.
                speed *= std::pow(decelerationRate_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                p += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The frame's move is not written yet, so it is passed as the delta on top of the
            // measured bounds.
            Vector2 clamp = Offset(b, position - ContentPosition());
            position += clamp;
            if (clamp.x != 0.0f) velocity_.x = 0.0f;
            if (clamp.y != 0.0f) velocity_.y = 0.0f;
        }
        if (!(position == ContentPosition())) SetContentPosition(position);
    } else if (inertia_) {
        Vector2 measured = (position - previousPosition_) / dt;
        // Blends towards the latest speed, 16% of the way for a 0.016 s frame, so one jerky frame
        // does not decide the glide and a finger held still lets it die down.
        velocity_ = velocity_ + (measured - velocity_) * Clamp01(dt * 10.0f);
    }
    if (!(position == previousPosition_)) {
        // Stored before the listeners run, so a move made by a listener counts as a change in the
        // next frame.
        previousPosition_ = position;
        Vector2 normalized = normalizedPosition();
        for (size_t i = 0; i < valueChanged_.size(); ++i) valueChanged_[i](normalized);
    }
}

}  // namespace engine
