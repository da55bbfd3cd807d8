#include "bosses/BossWarning.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void BossWarning::Awake() {
    GameManager::hideObject.AddListener([this](int) { Hide(); });
    Scroll(imgWarning1, stripes1_, 1.0f);
    Scroll(imgWarning2, stripes2_, -1.0f);
    if (imgWarning)
        engine()
            .tweens()
            .ColorTo(
                imgWarning, [this] { return imgWarning->color(); },
                [this](engine::Color c) { imgWarning->SetColor(c); }, engine::Color::Black(),
                kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void BossWarning::Scroll(engine::Image* image, Stripes& stripes, float shift) {
    if (!image) return;
    // One texture width every loop, restarting: the stripes scroll. Only the rectangle's place
    // moves; its size (how many stripe tiles the banner shows) is the picture's own. Tweening
    // to a rectangle of width 1 from a wider one would zoom the stripes instead.
    stripes = {image, image->uvRect(), shift, 0.0f};
    engine()
        .tweens()
        .To(
            image, [&stripes] { return stripes.progress; },
            [&stripes](float t) {
                stripes.progress = t;
                const engine::Rect& start = stripes.start;
                stripes.image->SetUvRect({start.x + stripes.shift * t, start.y, start.width, start.height});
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
