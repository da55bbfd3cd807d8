#include "bosses/BossTell.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSortingOrder = 29;
}

void BossTell::Awake() { Build(); }

void BossTell::Build() {
    if (built_) return;
    built_ = true;
    // The line's two ends have their room from the start.
    const engine::Vector3 ends[2] = {};
    Line().SetPositions(ends);
    GameManager::hideObject.AddListener([this](int) { Hide(); });
}

engine::LineRenderer& BossTell::Line() {
    // Made on first need as well as on waking: a tell shown under a parent that is not active
    // has not woken yet.
    if (!line_) {
        line_ = &gameObject().AddComponent<engine::LineRenderer>();
        line_->SetUseWorldSpace(false);
        line_->SetBlendMode(engine::BlendMode::Additive);
        line_->SetSortingOrder(kSortingOrder);
    }
    return *line_;
}

void BossTell::Show(engine::Vector3 from, engine::Vector3 to, float width, float seconds) {
    from_ = from;
    to_ = to;
    width_ = width;
    seconds_ = seconds;
    age_ = 0.0f;
    gameObject().SetActive(true);
    const engine::Vector3 points[2] = {from, to};
    engine::LineRenderer& line = Line();
    line.SetPositions(points);
    line.SetWidth(width, width);
    line.SetColors(color.WithAlpha(0.0f), color.WithAlpha(0.0f));
}

void BossTell::Hide() { gameObject().SetActive(false); }

engine::Vector2 BossTell::worldFrom() const {
    const engine::Vector3 p = transform().TransformPoint(from_);
    return {p.x, p.y};
}

engine::Vector2 BossTell::worldTo() const {
    const engine::Vector3 p = transform().TransformPoint(to_);
    return {p.x, p.y};
}

void BossTell::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    age_ += dt;
    if (age_ >= seconds_) {
        Hide();
        return;
    }
    // Flashes quicken and brighten toward the blow: the last flash is the brightest.
    const float share = std::clamp(age_ / std::max(seconds_, 0.01f), 0.0f, 1.0f);
    const float phase = age_ * kFlashesPerSecond * (1.0f + share);
    const float flash = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
    const float alpha = (0.25f + 0.75f * share) * (0.35f + 0.65f * flash);
    line_->SetColors(color.WithAlpha(alpha), color.WithAlpha(alpha * 0.6f));
    line_->SetWidth(width_ * (0.6f + 0.4f * flash), width_ * (0.6f + 0.4f * flash));
}
