/*
 * Animates the warning shown for a boss. Awake starts endless loops that scroll two images in
 * opposite directions and pulse a third towards black. Show makes the whole group opaque and fades
 * it after a delay, and Hide, also run by the hideObject event, switches the object off.
 */
#include "bosses/BossWarning.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void BossWarning::Awake() {
    GameManager::hideObject.AddListener([this](int) { Hide(); });
    Scroll(imgWarning1, scroll1_, 1.0f);
    Scroll(imgWarning2, scroll2_, -1.0f);
    if (imgWarning)
        engine()
            .tweens()
            .ColorTo(
                imgWarning, [this] { return imgWarning->color(); },
                [this](engine::Color c) { imgWarning->SetColor(c); }, engine::Color::Black(),
                kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// The tween keeps a reference to progress, so it must be a member that outlives this call, not a
// local.
void BossWarning::Scroll(engine::Image* image, float& progress, float endX) {
    if (!image) return;
    // The whole rectangle moves from where it was made to (endX, 0, 1, 1), restarting each loop.
    const engine::Rect start = image->uvRect();
    const engine::Rect end{endX, 0.0f, 1.0f, 1.0f};
    progress = 0.0f;
    engine()
        .tweens()
        .To(
            image, [&progress] { return progress; },
            [image, start, end, &progress](float t) {
                progress = t;
                // With a start x of 0 and endX of -1, t = 0.25 gives x = -0.25.
                image->SetUvRect({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t,
                                  start.width + (end.width - start.width) * t,
                                  start.height + (end.height - start.height) * t});
            },
            1.0f, kScrollSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void BossWarning::Show() {
    gameObject().SetActive(true);
    if (!canvasGroup) return;
    // A fade left over from an earlier showing must not dim this one.
    engine().tweens().Kill(canvasGroup);
    canvasGroup->SetAlpha(1.0f);
    engine()
        .tweens()
        .To(
            canvasGroup, [this] { return canvasGroup->alpha(); },
            [this](float a) { canvasGroup->SetAlpha(a); }, 0.0f, kFadeSeconds)
        .SetDelay(kOpaqueSeconds);
}

void BossWarning::Hide() { gameObject().SetActive(false); }
