#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiMath.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: a content element, a direct child of the viewport, moved by dragging it with
// the finger. After release it glides on (inertia) and slows down by decelerationRate per second;
// at the edges it springs back (Elastic, over about elasticity seconds) or stops (Clamped).
// Horizontal by default. Runs on real time, so it scrolls while the game is paused. The viewport
// is the scroll view's own element unless set; give it a RectMask to clip the content.
//
// The normalised position is 0 with the content's left (bottom) edge at the viewport's and 1 with
// its right (top) edge at the viewport's; it reads 0 while the content is no larger than the view.
class ScrollRect : public Selectable {
  public:
    GameObject* content() const { return content_; }
    void SetContent(GameObject* content) { content_ = content; }
    GameObject* viewport() const { return viewport_; }
    void SetViewport(GameObject* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of the speed kept after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = Clamp01(rate); }

    // How far one notch of the mouse wheel moves the content, in canvas units. The wheel scrolls
    // the view the pointer is over; the content stays within its bounds.
    float wheelStep() const { return wheelStep_; }
    void SetWheelStep(float units) { wheelStep_ = units; }

    // Viewport units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // Called with the normalised position each frame the content moved.
    void AddValueChangedListener(std::function<void(Vector2)> listener) {
        valueChanged_.push_back(std::move(listener));
    }

  protected:
    bool WantsDrag() const override { return true; }
    void OnInitializePotentialDrag() override { velocity_ = {}; }
    void OnBeginDrag(Vector2 position) override;
    void OnDrag(Vector2 position) override;
    void OnEndDrag(Vector2 position) override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Rect view;
        Rect content;  // upright box around the content, in the viewport's frame
    };
    const GameObject& ViewportObject() const;
    Bounds ComputeBounds() const;
    // How far the content must move (in the viewport's frame) to be within bounds once moved by
    // delta.
    Vector2 Offset(const Bounds& bounds, Vector2 delta) const;
    Vector2 ToViewport(Vector2 canvasPoint) const;
    Vector2 ContentPosition() const;
    void ApplyWheel();
    void SetContentPosition(Vector2 position);

    GameObject* content_ = nullptr;
    GameObject* viewport_ = nullptr;
    bool horizontal_ = true;
    bool vertical_ = false;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float wheelStep_ = 120.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    std::vector<std::function<void(Vector2)>> valueChanged_;
};

}  // namespace engine
