/*
 * Plays the home title. Init cancels running tweens and resets scale, angles and opacity, then
 * schedules the shrink and the fade over the same second. The endless rotor turns start only from
 * the shrink's completion callback.
 */
#include "ui/EffectHome.h"

#include "engine/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

void EffectHome::Init() {
    if (!trnTitle) return;
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(trnTitle);
    trnTitle->SetLocalScale({kStartScale, kStartScale, kStartScale});
    for (engine::Transform* eye : {eyeLeft, eyeRight}) {
        if (!eye) continue;
        tweens.Kill(eye);
        eye->SetLocalAngle(0.0f);
    }
    if (titleGroup) {
        tweens.Kill(titleGroup);
        titleGroup->SetAlpha(0.0f);
        engine::CanvasGroup* group = titleGroup;
        tweens.To(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                  kSettleSeconds)
            .SetDelay(kSettleDelay)
            .SetEase(engine::Ease::Linear);
    }
    tweens.Scale(*trnTitle, kSettledScale, kSettleSeconds).SetDelay(kSettleDelay).OnComplete([this] {
        engine::TweenManager& spin = engine().tweens();
        const float turns[] = {90.0f, -90.0f};
        engine::Transform* eyes[] = {eyeLeft, eyeRight};
        for (int i = 0; i < 2; ++i) {
            if (!eyes[i]) continue;
            // Relative quarter turns with incremental looping add up to 90, 180, 270 degrees and
            // onwards, one per 0.5 s, so a full turn takes 2 s and never snaps back.
            spin.LocalRotate(*eyes[i], turns[i], kQuarterTurnSeconds, engine::RotateMode::Beyond360)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        }
    });
}
