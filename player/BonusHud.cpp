/*
 * Polls the launcher once a frame and rewrites the name, the colours and the seconds text when the
 * shown kind or second changes, while the fill amount is set on each running frame.
 */
#include "player/BonusHud.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/AttackBulletBonus.h"

#include <cmath>

void BonusHud::Update() {
    const bool running = launcher && launcher->attack;
    if (content && content->activeSelf() != running) content->SetActive(running);
    if (!running) {
        // Forgets the kind, so the next start sets the name and colours again even for the same
        // weapon.
        shownKind_ = -1;
        return;
    }
    const int kind = static_cast<int>(launcher->typeBonus) - static_cast<int>(TypeBonus::Bullet1);
    if (kind < 0 || kind >= static_cast<int>(names.size())) return;
    const float left = launcher->timeLeft();
    if (kind != shownKind_) {
        shownKind_ = kind;
        if (label) {
            label->SetText(names[static_cast<size_t>(kind)]);
            label->SetColor(colors[static_cast<size_t>(kind)]);
        }
        if (fill) fill->SetColor(colors[static_cast<size_t>(kind)].WithAlpha(0.85f));
    }
    // With 6 s left of 15 the bar is 0.4 full; a zero duration gives an empty bar instead of a
    // division by zero.
    if (fill) fill->SetFillAmount(launcher->timeEnable > 0.0f ? left / launcher->timeEnable : 0.0f);
    // Whole seconds, rounded up: "1" until the very end, never a "0" while it still fires.
    const int whole = static_cast<int>(std::ceil(left));
    if (seconds && whole != shownSeconds_) {
        shownSeconds_ = whole;
        seconds->SetText(std::to_string(whole) + "s");
    }
}
