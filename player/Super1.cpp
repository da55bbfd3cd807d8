/*
 * Runs the charge, blast and afterglow as a chain of timed steps started by Init. Update keeps the
 * charge effect at the nose while it is active, and OnClearField switches the effects off at
 * whatever step the chain has reached.
 */
#include "player/Super1.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Vector3 Super1::Nose() const {
    return trnShip ? trnShip->position() + noseOffset : transform().position();
}

void Super1::Init() {
    eff1->transform().SetPosition(Nose());
    eff1->SetActive(true);
    engine::AudioSource* charge = SoundManager::instance()->SoundBulletSpecial1();
    const engine::AudioClip* chargeClip = charge->clip();
    Later(kChargeSeconds, [this, charge, chargeClip] {
        // The sound manager hands a source on once its clip has played: stop it only while it
        // still plays this charge.
        if (charge->clip() == chargeClip) charge->Stop();
        SoundManager::instance()->SoundBulletSpecial1_2();
        if (engine::Camera* camera = engine::Camera::main())
            camera->Shake(kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
        Explosion();
        eff1->SetActive(false);
        // Placed once, at the burst: Update moves only eff1, so the ring stays where the nose was
        // then.
        eff3->transform().SetPosition(Nose());
        eff2->SetActive(true);
        eff3->SetActive(true);
        // Counted from the burst, so the effects go out 1.5 + 2.0 = 3.5 s after Init.
        Later(kAfterglowSeconds, [this] {
            eff2->SetActive(false);
            eff3->SetActive(false);
        });
    });
}

void Super1::Update() {
    if (eff1->activeSelf()) eff1->transform().SetPosition(Nose());
}

void Super1::OnClearField() {
    eff1->SetActive(false);
    eff2->SetActive(false);
    eff3->SetActive(false);
}
