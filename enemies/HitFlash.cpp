#include "enemies/HitFlash.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"

void HitFlash::Flash() {
    strength_ = kStrength;
    Apply();
}

void HitFlash::OnEnable() {
    strength_ = 0.0f;
    Apply();
}

void HitFlash::Update() {
    if (strength_ <= 0.0f) return;
    strength_ = std::max(0.0f, strength_ - engine().time().deltaTime() * kStrength / kSeconds);
    Apply();
}

void HitFlash::Apply() {
    if (skeleton) skeleton->SetOverlay(engine::Color::White().WithAlpha(strength_));
    if (overlay) overlay->SetColor(engine::Color::White().WithAlpha(strength_));
}
