#include "player/Pet.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

Pet::~Pet() { clock_.Dispose(); }

void Pet::MakeReady() {
    if (ready_) return;
    ready_ = true;
    poolBulletPet = Pool<BulletPet>(_bulletPet);
    // After each shot's recoil the pet goes back to bobbing.
    if (_skAni)
        _skAni->state().AddCompleteListener([this](engine::TrackEntry) {
            if (_skAni->state().currentAnimationName() == STATE_SHOOT)
                _skAni->state().SetAnimation(0, STATE_IDLE, true);
        });
}

void Pet::Awake() {
    MakeReady();
    clock_ = engine().timers().Interval(TimeAttack, [this] { Fire(); });
    if (_skAni) _skAni->state().SetAnimation(0, STATE_IDLE, true);
}

void Pet::Init() {
    delta = 0.0f;
    _isEnable = true;
    gameObject().SetActive(true);
}

void Pet::Hide() {
    _isEnable = false;
    gameObject().SetActive(false);
}

float Pet::timeLeft() const { return _isEnable ? std::max(0.0f, LifeTimeDefault - delta) : 0.0f; }

void Pet::Update() {
    delta += engine().time().deltaTime();
    if (delta > LifeTimeDefault) {
        _isEnable = false;
        gameObject().SetActive(false);
    }
}

void Pet::Fire() {
    // The clock runs for the pet's whole life and skips while it is off. A pet on a ship that was
    // shot down is off the field with it and fires nothing.
    if (!_isEnable || !gameObject().activeInHierarchy()) return;
    poolBulletPet.Spawn()->Init(_typePet, _trnGun->position());
    if (muzzleFlash) {
        muzzleFlash->SetActive(false);
        muzzleFlash->SetActive(true);
    }
    if (_skAni) _skAni->state().SetAnimation(0, STATE_SHOOT, false);
}
