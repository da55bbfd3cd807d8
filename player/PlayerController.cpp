#include "player/PlayerController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/RunScope.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "player/SuperButton.h"
#include "player/AttackBulletBonus.h"
#include "player/Character.h"
#include "player/Pet.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"

namespace {

// The pickup hooks are class-wide and outlive any one scene; they are emptied with the ship
// that installed them so a later field never calls into a ship that is gone.
const PlayerController* hookOwner = nullptr;

// Shows an effect and starts its burst afresh, also when it is showing already.
void Play(engine::ParticleBurst* effect) {
    if (!effect) return;
    engine::GameObject& object = effect->gameObject();
    if (object.activeSelf())
        effect->Emit(effect->settings().emitOnEnable);
    else
        object.SetActive(true);
}

void Stop(engine::ParticleBurst* effect) {
    if (effect) effect->gameObject().SetActive(false);
}

bool OnPlayScreen() { return GameManager::_sceneActivate == StateScene::GAMEPLAY; }

}  // namespace

PlayerController::~PlayerController() {
    countdown_.Dispose();
    // A newer ship may already have installed its own hooks; the owner check keeps this destructor
    // from emptying them.
    if (hookOwner == this) {
        ShipBonusHooks::Clear();
        hookOwner = nullptr;
    }
}

// Null when the type has no slot or the slot is empty. Callers here use the result unchecked, so
// the chosen type must have a body.
Character* PlayerController::GetCharacter() const {
    auto i = static_cast<size_t>(_typeCharacter);
    return i < characters.size() ? characters[i] : nullptr;
}

void PlayerController::Awake() {
    BaseSingleton<PlayerController>::Awake();
    if (destroyed()) return;
    enemyLayer_ = engine::Physics::NameToLayer("Enemy");
    if (effDie && effDie->transform().IsChildOf(transform()))
        effDie->transform().SetParent(transform().parent());

    GameManager::hideObject.AddListener([this](int code) {
        if (effDie) effDie->SetActive(false);
        if (code == -1) Default();
    });
    countdown_ = engine().timers().EveryFrame([this] { Countdown(); },
                                              [this] { return _setBonus || _shield; });

    hookOwner = this;
    ShipBonusHooks::ShowPet = [this](int id) { ShowPet(id); };
    ShipBonusHooks::Upgrade = [this] {
        _countBullet += 1;
        SetEffectItem();
    };
    ShipBonusHooks::SetShieldBonus = [this] { SetShieldBonus(); };
    ShipBonusHooks::AddSpecial = [this] {
        if (_bulletSpecial) _bulletSpecial->SetCount(_bulletSpecial->Count() + 1);
    };
    ShipBonusHooks::SetBulletBonus = [this](TypeBonus t) {
        GetCharacter()->Attack(false);
        SetBulletBonus(t);
    };
}

void PlayerController::Init(TypeCharacter t) {
    _typeCharacter = t;
    Init();
}

void PlayerController::Init() {
    Default();
    ShowCharacters();
}

void PlayerController::InitRevive() {
    Revive();
    ShowCharacters();
}

void PlayerController::ShowCharacters() {
    if (_bulletPlayer2View) _bulletPlayer2View->SetActive(_typeCharacter == TypeCharacter::Character2);
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i]) characters[i]->Init(i == static_cast<size_t>(_typeCharacter));
    for (Pet* pet : pets)
        if (pet) pet->Hide();
}

// Returns false away from the play screen, with the bodies hidden but the flags untouched; Default
// and Revive then stop.
bool PlayerController::ResetState() {
    for (Character* character : characters)
        if (character) character->Init(false);
    // The shell raises the clear-field signal before it records the new screen, so on a screen
    // change this still sees the screen being left.
    if (!OnPlayScreen()) return false;
    _isAttack = false;
    _setAttack = false;
    _setBonus = false;
    // Touch ignores enemies while this is set, and the time runs from the reset, so the fly-in
    // uses up part of it.
    _shield = true;
    _init = false;
    _timeEffectShield = kStartShieldSeconds;
    _countBullet = 1;
    return true;
}

void PlayerController::Default() {
    if (!ResetState()) return;
    transform().SetPosition({0.0f, kFlyInStartY, 0.0f});
    if (_bulletSpecial) _bulletSpecial->Init(static_cast<int>(_typeCharacter));
    GetCharacter()->Attack(false);
    // An unfinished fly-in of an earlier life must never complete after this reset.
    engine().tweens().Kill(&transform());
    gameObject().SetActive(true);
    MoveInit();
}

void PlayerController::Revive() {
    if (!ResetState()) return;
    if (_bulletSpecial) _bulletSpecial->Init(static_cast<int>(_typeCharacter));
    GetCharacter()->Attack(false);
    engine().tweens().Kill(&transform());
    gameObject().SetActive(true);
    GrowIn();
    BeginPlay();
}

void PlayerController::GrowIn() {
    Play(effectShield);
    transform().SetLocalScale({kFlyInStartScale, kFlyInStartScale, kFlyInStartScale});
    engine::Tween grow = engine().tweens().Scale(transform(), 1.0f, kFlyInSeconds);
    if (!curvePlayer.empty()) grow.SetEase(curvePlayer);
}

void PlayerController::MoveInit() {
    GrowIn();
    // Moves for as long as GrowIn scales. The screen is checked again on arrival because the
    // player may have left during the flight.
    engine().tweens().MoveY(transform(), kFlyInEndY, kFlyInSeconds).OnComplete([this] {
        if (OnPlayScreen()) BeginPlay();
    });
}

void PlayerController::BeginPlay() {
    _init = true;
    // A bonus weapon still running from before gives the gun back when it ends.
    ResumeMainGun();
    if (SelectLevelManager::isSelect) {
        SelectLevelManager::isSelect = false;
        const bool classic =
            !GameManager::Instance || GameManager::Instance->_modeGame == ModeGame::Classic;
        const int level = classic ? SelectLevelData::Instance->root->CurrentLevel : 1;
        GamePlayManager::Instance()->loadMap->Init(level);
    }
    if (engine::AudioSource* loop = SoundManager::instance()->SoundPlayer) loop->Stop();
}

void PlayerController::SetAttack() {
    if (_setAttack) return;
    // Not cancelled by a reset: a fire start asked for in one life may land in the next life of
    // the same run, never in another run.
    RunScope::After(kAttackDelaySeconds, [this] {
        _setAttack = true;
        // A touch during a bonus weapon must not bring the main gun back beside it.
        if (BonusRunning()) return;
        _isAttack = true;
        if (_typeCharacter == TypeCharacter::Character2) GetCharacter()->Attack(true);
    });
}

void PlayerController::SetEffectItem() {
    _setBonus = true;
    _timeEffectBonus = kEffectItemSeconds;
    Play(effectItem);
}

void PlayerController::SetShieldBonus() {
    SetEffectItem();
    _shield = true;
    // Replaces whatever shield time was left rather than adding to it.
    _timeEffectShield = kBonusShieldSeconds;
    Play(effectShield);
}

void PlayerController::SetBulletBonus(TypeBonus t) {
    SetEffectItem();
    if (_playerAttackBulletBonus) _playerAttackBulletBonus->Init(t);
}

bool PlayerController::BonusRunning() const {
    return _playerAttackBulletBonus && _playerAttackBulletBonus->attack;
}

void PlayerController::ResumeMainGun() {
    // During a fly-in the landing starts the gun; while a bonus runs, its end does.
    if (!_init || BonusRunning()) return;
    GetCharacter()->Attack(true);
}

void PlayerController::ShowPet(int id) {
    if (id < 0 || static_cast<size_t>(id) >= pets.size() || !pets[static_cast<size_t>(id)]) return;
    pets[static_cast<size_t>(id)]->Init();
}

void PlayerController::SetDie() {
    GetCharacter()->Attack(false);
    gameObject().SetActive(false);
    ShowEffectDie();
    // A run's step: leaving the play screen in these 0.7 s must not open the offer elsewhere.
    RunScope::After(kDefeatDelaySeconds, [] {
        GamePlayManager::Instance()->ChangePanel(StateGamePlay::DEAFEAT);
    });
}

void PlayerController::ShowEffectDie() {
    SoundManager::instance()->PlayerDie();
    if (!effDie) return;
    effDie->transform().SetPosition(transform().position() + engine::Vector3{0.0f, kEffDieRise, 0.0f});
    effDie->SetActive(true);
    // The callback holds the effect itself, so hiding it later does not go through the ship.
    engine::GameObject* effect = effDie;
    engine().timers().After(kEffDieSeconds, [effect] { effect->SetActive(false); });
}

void PlayerController::Countdown() {
    // Smoothed frame time is game time: both countdowns stand still while the game is paused.
    const float dt = engine().time().smoothDeltaTime();
    if (_setBonus) {
        // Clamped at zero: with 0.01 s left and a 0.016 s frame the result is 0, and the bonus
        // ends in this same frame. The shield below counts separately in the same way.
        _timeEffectBonus = std::max(0.0f, _timeEffectBonus - dt);
        if (_timeEffectBonus <= 0.0f) {
            _setBonus = false;
            Stop(effectItem);
        }
    }
    if (_shield) {
        _timeEffectShield = std::max(0.0f, _timeEffectShield - dt);
        if (_timeEffectShield <= 0.0f) {
            _shield = false;
            Stop(effectShield);
        }
    }
}

void PlayerController::OnTriggerEnter2D(engine::Collider& other) { Touch(other); }

void PlayerController::OnCollisionEnter2D(engine::Collider& other) { Touch(other); }

void PlayerController::Touch(engine::Collider& other) {
    if (_shield) return;
    if (other.gameObject().layer == enemyLayer_) SetDie();
}
