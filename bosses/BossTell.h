#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

// The warning a player reads before a beam fires or a body charges: a line that flashes along
// where it will strike, growing brighter and faster until the blow. It lies in its object's own
// space, so a tell on a turning gun turns with the gun. It hides itself when its time is up and
// when the field is cleared. The autoplay bot reads live tells as places about to be deadly.
class BossTell : public engine::Component {
public:
    static constexpr float kFlashesPerSecond = 7.0f;

    engine::Color color = engine::Color::Hex(0xff2a3a);

    // Flashes the line from `from` to `to` (in this object's space), `width` wide, for `seconds`.
    void Show(engine::Vector3 from, engine::Vector3 to, float width, float seconds);
    void Hide();
    // The line renderer and the clear-field listener, made with the boss rather than at the first
    // warning (a tell under an inactive parent wakes only when first shown). Once.
    void Build();

    // The line as it lies now, in world units, and the time until the blow.
    engine::Vector2 worldFrom() const;
    engine::Vector2 worldTo() const;
    float width() const { return width_; }
    float secondsLeft() const { return seconds_ - age_; }

protected:
    // Builds, if nothing has yet.
    void Awake() override;
    // Every frame while shown: the flashing, and its end.
    void Update() override;

private:
    engine::LineRenderer& Line();

    engine::LineRenderer* line_ = nullptr;
    bool built_ = false;
    engine::Vector3 from_, to_;
    float width_ = 0.1f;
    float seconds_ = 0.0f;
    float age_ = 0.0f;
};
