/*
 * Plays a boss's death as a timed chain on objects made beforehand. Build makes the emitters and
 * the field flash once, Begin copies the boss's place and animation and resets the clocks, and
 * Update drives two phases: burning, with shaking and blasts up to the last one, then lingering
 * while the sparks die out. The sparks and the flash hang on a separate object, so they neither
 * shake with the body nor vanish when it turns clear. Begin needs Build to have run.
 */
#include "bosses/BossWreck.h"

#include "bosses/Boss.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

namespace {
// Each wreck takes the next seed, so two wrecks do not shake and burst alike.
uint64_t nextSeed = 0x3ec4ed;
constexpr int kEmitters = 6;
constexpr int kChainParticles = 26;
constexpr int kLastParticles = 70;
constexpr float kShakeWidth = 0.09f;
// Longer than the 0.9 s a spark can live, so the last ones are gone before the objects are
// switched off.
constexpr float kLingerSeconds = 1.6f;
constexpr float kScreenFade = 2.6f;  // alpha lost per second by the field flash
constexpr int kScreenOrder = 60;
}  // namespace

BossWreck::BossWreck(BossWreckLook look) : look_(look), random_(nextSeed++) {}

void BossWreck::Awake() { Build(); }

void BossWreck::Build() {
    // blasts_ marks the work as done, so a later Awake adds no second set of emitters or listener.
    if (blasts_) return;
    body_ = gameObject().GetComponent<engine::SkeletonAnimation>();
    std::vector<engine::SkeletonRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers);
    if (renderers.size() > 1) glow_ = renderers[1];
    engine::Scene& scene = gameObject().scene();
    // The blasts outlive the body by the life of their last sparks.
    blasts_ = &scene.CreateObject(gameObject().name() + " blasts");
    for (int i = 0; i < kEmitters; ++i) {
        engine::GameObject& o = scene.CreateObject("blast", &blasts_->transform());
        engine::ParticleSettings p;
        p.startColor = engine::Color(1.0f, 0.95f, 0.75f);
        p.endColor = look_.color.WithAlpha(0.0f);
        p.startSize = 0.55f;
        p.endSize = 0.1f;
        p.minSpeed = 1.0f;
        p.maxSpeed = 5.5f;
        p.minLifetime = 0.35f;
        p.maxLifetime = 0.9f;
        p.drag = 2.0f;
        p.maxParticles = 160;
        auto& burst = o.AddComponent<engine::ParticleBurst>(p);
        burst.SetBlendMode(engine::BlendMode::Additive);
        burst.SetSortingOrder(45);
        bursts_.push_back(&burst);
    }
    engine::GameObject& flash = scene.CreateObject("field flash", &blasts_->transform());
    screen_ = &flash.AddComponent<engine::SpriteRenderer>(engine::TextureLibrary::kWhite);
    screen_->SetSize({12.0f, 18.0f});
    screen_->SetSortingOrder(kScreenOrder);
    screen_->SetBlendMode(engine::BlendMode::Additive);
    screen_->SetColor(engine::Color::White().WithAlpha(0.0f));
    blasts_->SetActive(false);
    // Only code -1 stops a wreck midway; other codes leave it burning. The blasts are hidden
    // separately because they are not children of the wreck.
    GameManager::hideObject.AddListener([this](int code) {
        if (code != -1) return;
        burning_ = false;
        gameObject().SetActive(false);
        blasts_->SetActive(false);
    });
}

void BossWreck::Begin(const Boss& boss) {
    gameObject().SetActive(true);
    if (!body_) {
        body_ = gameObject().GetComponent<engine::SkeletonAnimation>();
        std::vector<engine::SkeletonRenderer*> renderers;
        gameObject().GetComponentsInChildren(renderers);
        if (renderers.size() > 1) glow_ = renderers[1];
    }
    const engine::Transform& from = boss.transform();
    rest_ = from.position();
    transform().SetPosition(rest_);
    transform().SetAngle(from.angle());
    transform().SetLocalScale(from.lossyScale());
    if (body_ && boss._settings.skeAni) {
        const std::string& playing = boss._settings.skeAni->state().currentAnimationName();
        if (!playing.empty()) body_->state().SetAnimation(0, playing, true);
        body_->state().SetTimeScale(0.5f);
        // Undoes the clear tint that the last blast of an earlier run left.
        body_->SetColor(engine::Color::White());
    }
    blasts_->SetActive(true);
    blasts_->transform().SetPosition({0.0f, 0.0f, 0.0f});
    for (engine::ParticleBurst* b : bursts_) b->Clear();
    age_ = 0.0f;
    fired_ = 0;
    linger_ = 0.0f;
    burning_ = true;
    screenAlpha_ = 0.85f;
    if (engine::Camera* camera = engine::Camera::main()) camera->Shake(look_.seconds + 0.5f, 0.32f, 18);
}

// Emitters take turns, so a blast reuses one only after five others: from 0, eight blasts use 0 to
// 5, then 0 and 1.
void BossWreck::Explode(engine::Vector2 at, int particles) {
    engine::ParticleBurst& burst = *bursts_[nextBurst_];
    nextBurst_ = (nextBurst_ + 1) % bursts_.size();
    burst.transform().SetPosition({at.x, at.y, 0.0f});
    burst.Emit(particles);
}

void BossWreck::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    screenAlpha_ = std::max(0.0f, screenAlpha_ - kScreenFade * dt);
    screen_->SetColor(engine::Color::White().WithAlpha(screenAlpha_));
    // After the last blast the body is clear but still active, since this Update has to count the
    // linger time.
    if (!burning_) {
        linger_ += dt;
        if (linger_ >= kLingerSeconds) {
            blasts_->SetActive(false);
            gameObject().SetActive(false);
        }
        return;
    }
    age_ += dt;
    const float share = std::min(1.0f, age_ / look_.seconds);
    // It shakes harder and burns darker as the chain goes on.
    const float shake = kShakeWidth * (0.5f + share);
    // Offset from rest_, not from the current place, so the shaking never drifts; it reaches 0.045
    // units at the start and 0.135 at the end.
    transform().SetPosition(rest_ + engine::Vector3{random_.Range(-shake, shake), random_.Range(-shake, shake), 0.0f});
    if (body_) body_->SetColor(engine::Color::Lerp(engine::Color::White(), engine::Color(0.55f, 0.3f, 0.25f), share));
    if (glow_) glow_->SetColor(engine::Color(1.0f, 0.6f, 0.3f, random_.Range(0.0f, 0.5f) * (1.0f - share * 0.5f)));

    // The chain starts at once and ends one gap before the last blast: 2 s with 8 explosions gives
    // blasts at 0, 0.25 and so on up to 1.75. The loop catches up after a long frame, and with 0
    // explosions it never runs, so the gap goes unused.
    const float gap = look_.seconds / static_cast<float>(look_.explosions);
    while (fired_ < look_.explosions && age_ >= gap * static_cast<float>(fired_)) {
        const engine::Vector2 at{rest_.x + look_.offset.x + random_.Range(-0.5f, 0.5f) * look_.area.x,
                                 rest_.y + look_.offset.y + random_.Range(-0.5f, 0.5f) * look_.area.y};
        Explode(at, kChainParticles);
        ++fired_;
        SoundManager::instance()->PlaySoundEnemyDie(TypeEnemy::enemy1);
    }
    if (age_ >= look_.seconds) {
        // The last blast: the whole body goes up at once.
        Explode({rest_.x + look_.offset.x, rest_.y + look_.offset.y}, kLastParticles);
        // Side blasts sit 30% of the width out: 1.2 units for an area 4 wide.
        Explode({rest_.x + look_.offset.x - look_.area.x * 0.3f, rest_.y + look_.offset.y}, kChainParticles);
        Explode({rest_.x + look_.offset.x + look_.area.x * 0.3f, rest_.y + look_.offset.y}, kChainParticles);
        SoundManager::instance()->SoundBossBlast();
        // Shown from the next frame on, and gone in about 0.27 s at the fade rate.
        screenAlpha_ = 0.7f;
        burning_ = false;
        linger_ = 0.0f;
        if (body_) body_->SetColor(engine::Color::Clear());
        if (glow_) glow_->SetColor(engine::Color::Clear());
        if (engine::Camera* camera = engine::Camera::main()) camera->Shake(0.6f, 0.45f, 20);
    }
}
