/*
 * Maps between screen and world around the transform's position and lays a shake over the drawn
 * view alone. Enabling registers the camera with the render world and disabling or destroying
 * removes it. Shake lays out a path of offsets, Update walks along it in game time, and ViewFor
 * adds the current offset to the centre.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t nextCameraIndex = 0;
constexpr uint64_t kShakeSeed = 0x5ca1ab1e;
}  // namespace

// creationIndex_ is declared before shakeRandom_ and so is ready when the seed uses it; each
// camera gets its own shake sequence.
Camera::Camera() : creationIndex_(nextCameraIndex++), shakeRandom_(kShakeSeed + creationIndex_) {}

Camera::~Camera() {
    // Covers a camera destroyed while still registered; OnDisable clears world_, so it is not
    // removed twice.
    if (world_) world_->UnregisterCamera(*this);
}

Camera* Camera::main() {
    return Engine::HasCurrent() ? Engine::Current().renderWorld().mainCamera() : nullptr;
}

void Camera::OnEnable() {
    if (world_) return;
    world_ = &engine().renderWorld();
    world_->RegisterCamera(*this);
}

void Camera::OnDisable() {
    if (!world_) return;
    world_->UnregisterCamera(*this);
    world_ = nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorldPoint(screen, engine().viewport());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, const Viewport& viewport) const {
    const Vector3 at = transform().position();
    // An empty viewport has no picture to measure against, so every point maps to the camera's own
    // x and y.
    if (viewport.width <= 0 || viewport.height <= 0) return {at.x, at.y, at.z + screen.z};
    // The picture's middle is (0.5, 0.5); with size 7.5, a normalized y of 1 lies 7.5 units above
    // the camera.
    Vector2 n = viewport.ScreenToNormalized(screen.xy());
    return {at.x + (n.x - 0.5f) * 2.0f * halfWidth(), at.y + (n.y - 0.5f) * 2.0f * size_,
            at.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenPoint(world, engine().viewport());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, const Viewport& viewport) const {
    const Vector3 at = transform().position();
    // A field with no extent maps to the middle instead of dividing by zero.
    Vector2 n{halfWidth() > 0.0f ? (world.x - at.x) / (2.0f * halfWidth()) + 0.5f : 0.5f,
              size_ > 0.0f ? (world.y - at.y) / (2.0f * size_) + 0.5f : 0.5f};
    Vector2 s = viewport.NormalizedToScreen(n);
    return {s.x, s.y, world.z - at.z};
}

WorldView Camera::ViewFor(const Viewport& viewport) const {
    Vector2 centre = transform().position().xy() + shakeOffset_;
    return WorldView::Make(viewport, centre, size_, aspect_);
}

void Camera::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Written as a negation so that NaN also stops the shake.
    if (!(duration > 0.0f)) {
        StopShake();
        return;
    }
    // 10 swings per second for 0.5 seconds make 5 segments, which need 6 points; the upper limit
    // leaves room for the last one.
    const int segments =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)), 1,
                   kMaxShakePoints - 1);
    // Starting at the present offset keeps the view from jumping when one shake replaces another.
    shakePoints_[0] = shakeOffset_;
    float heading = shakeRandom_.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) heading += 180.0f + shakeRandom_.Range(-randomness, randomness);
        // With 5 segments, strength 1 and fading, the inner points reach 0.8, 0.6, 0.4 and 0.2.
        float reach = fadeOut
                          ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(segments))
                          : strength;
        float r = heading * kDeg2Rad;
        shakePoints_[static_cast<size_t>(i)] = {std::cos(r) * reach, std::sin(r) * reach};
    }
    // The last point is rest. With a single segment the loop is skipped and the view just glides
    // back.
    shakePoints_[static_cast<size_t>(segments)] = {};
    shakeSegments_ = segments;
    shakeDuration_ = duration;
    shakeElapsed_ = 0.0f;
}

void Camera::StopShake() {
    shakeDuration_ = 0.0f;
    shakeElapsed_ = 0.0f;
    shakeSegments_ = 0;
    shakeOffset_ = {};
}

void Camera::Update() {
    if (!shaking()) return;
    shakeElapsed_ += engine().time().deltaTime();
    if (shakeElapsed_ >= shakeDuration_) {
        StopShake();
        return;
    }
    // Halfway through 5 segments t is 2.5, so the offset lies midway between points 2 and 3.
    float t = shakeElapsed_ / shakeDuration_ * static_cast<float>(shakeSegments_);
    // Rounding could bring t up to the segment count; the limit keeps k + 1 on the path.
    int k = std::min(static_cast<int>(t), shakeSegments_ - 1);
    float f = t - static_cast<float>(k);
    Vector2 a = shakePoints_[static_cast<size_t>(k)];
    Vector2 b = shakePoints_[static_cast<size_t>(k + 1)];
    shakeOffset_ = a + (b - a) * f;
}

}  // namespace engine
