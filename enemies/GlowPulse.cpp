/*
 * Both callbacks only move the age; scale and alpha follow from it in one place.
 */
#include "enemies/GlowPulse.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

void GlowPulse::OnEnable() {
    age_ = 0.0f;
    Apply();
}

void GlowPulse::Update() {
    age_ += engine().time().deltaTime();
    Apply();
}

void GlowPulse::Apply() {
    const float t = seconds > 0.0f ? std::min(age_ / seconds, 1.0f) : 1.0f;
    // At t = 0.5 this is 0.75: the default scale stands at 0.8 with half the alpha left.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    const float s = fromScale + (toScale - fromScale) * out;
    transform().SetLocalScale({s, s, 1.0f});
    if (sprite) sprite->SetColor(color.WithAlpha(color.a * (1.0f - t)));
}
