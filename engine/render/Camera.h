#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldView.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

namespace engine {

class RenderWorld;

// An orthographic camera looking at the play field from its object's position. The field it
// shows is 2 x orthographicSize high and aspect times that wide, letterboxed into the engine's
// viewport. Screen positions are output pixels with the origin at the bottom left and +y up.
class Camera : public Component {
  public:
    static constexpr float kDefaultSize = 7.5f;

    Camera();
    ~Camera() override;

    // The first active and enabled camera by creation order, or nullptr.
    static Camera* main();

    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float halfHeight) { size_ = halfHeight; }
    float aspect() const { return aspect_; }
    void SetAspect(float widthOverHeight) { aspect_ = widthOverHeight; }
    float halfWidth() const { return size_ * aspect_; }
    // Fills the picture before anything is drawn.
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    uint64_t creationIndex() const { return creationIndex_; }

    // z of the result is the camera's z plus screen.z (a distance in front of the camera), as
    // the game expects; the shake never enters these.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, const Viewport& viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world, const Viewport& viewport) const;

    // Shakes the drawn view (never the transform the game reads) for duration seconds of game
    // time: about vibrato swings per second of up to strength world units, each turning from the
    // last by 180 degrees give or take randomness degrees, shrinking to nothing when fadeOut is
    // set. Every shake ends back at rest. A new shake replaces the current one from where the view
    // is. Its draws come from the camera's own generator, never the game's.
    void Shake(float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
               bool fadeOut = true);
    void StopShake();
    bool shaking() const { return shakeDuration_ > 0.0f; }
    Vector2 shakeOffset() const { return shakeOffset_; }

    // What is drawn this frame: the transform's position plus the shake.
    WorldView ViewFor(const Viewport& viewport) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static constexpr int kMaxShakePoints = 64;

    RenderWorld* world_ = nullptr;  // set while registered
    uint64_t creationIndex_;
    float size_ = kDefaultSize;
    float aspect_ = Viewport::kAspect;
    Color background_ = Color::Black();

    Random shakeRandom_;
    std::array<Vector2, kMaxShakePoints> shakePoints_{};
    int shakeSegments_ = 0;
    float shakeDuration_ = 0.0f;
    float shakeElapsed_ = 0.0f;
    Vector2 shakeOffset_;
};

}  // namespace engine
