/*
 * Shows the lightning, hits the field at once and hides the lightning 2 s later or when the field
 * is cleared.
 */
#include "player/Super2.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"

void Super2::Init() {
    eff1->SetActive(true);
    SoundManager::instance()->SoundBulletSpecial2_1();
    Explosion();
    Later(kStormSeconds, [this] { eff1->SetActive(false); });
}

void Super2::OnClearField() { eff1->SetActive(false); }
