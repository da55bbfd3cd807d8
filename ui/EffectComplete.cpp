/*
 * Lights the stars in starFX one by one as a per-frame countdown runs out; set delay before Init,
 * which starts the sequence by clearing isEnd.
 */
#include "ui/EffectComplete.h"

#include "engine/scene/GameObject.h"

void EffectComplete::Init() {
    for (engine::GameObject* star : starFX)
        if (star) star->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void EffectComplete::Update() {
    if (isEnd) return;
    currentDelay -= kStepPerFrame;
    if (currentDelay > 0.0f) return;
    // After the last star one more delay passes before isEnd is set.
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    if (currentEa < static_cast<int>(starFX.size()) && starFX[static_cast<size_t>(currentEa)])
        starFX[static_cast<size_t>(currentEa)]->SetActive(true);
    currentDelay = delay;
    currentEa += 1;
}
