/*
 * One strength value drives the flash: a hit sets it, updates drain it, and it becomes the glare's
 * alpha.
 */
#include "enemies/HitFlash.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/render/SkeletonRenderer.h"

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
    // A 0.03 s tick takes off a quarter of kStrength.
    strength_ = std::max(0.0f, strength_ - engine().time().deltaTime() * kStrength / kSeconds);
    Apply();
}

void HitFlash::Apply() {
    if (glare) glare->SetColor(engine::Color::White().WithAlpha(strength_));
}
