#include "level/EnemyTemplates.h"

#include "bosses/Boss.h"
#include "bosses/BossLook.h"
#include "bosses/BossRegistry.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffectDie.h"
#include "enemies/EnemyLook.h"
#include "enemies/PlainEnemy.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "player/Bullet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <string>

namespace {
constexpr int kBurstParticles = 8;
constexpr float kPlainBulletRadius = 0.12f;
}

PoolEnemy<Enemy>::Template EnemyTemplates::ForEnemy(TypeEnemy kind) {
    return ForEnemy(kind, [](engine::GameObject& body) -> Enemy& { return body.AddComponent<PlainEnemy>(); });
}

PoolEnemy<Enemy>::Template EnemyTemplates::ForEnemy(TypeEnemy kind, EnemyClass enemyClass) {
    std::string name(ToString(kind));
    return {engine::Prefab(name,
                           [kind, enemyClass](engine::GameObject& root) {
                               root.layer = engine::Physics::NameToLayer("Enemy");
                               root.AddComponent<engine::CircleCollider2D>(kBodyRadius).isTrigger =
                                   true;
                               EnemyLook::Dress(root, kind);
                               Enemy& enemy = enemyClass(root);
                               enemy._settings.Type = kind;
                               enemy.trnCenter =
                                   &root.scene().CreateObject("center", &root.transform()).transform();
                               // The pool hands an enemy out inactive; its own start activates
                               // and counts it.
                               root.SetActive(false);
                           }),
            kind};
}

std::vector<PoolEnemy<Enemy>::Template> EnemyTemplates::AllEnemies() {
    std::vector<PoolEnemy<Enemy>::Template> all;
    for (int k = 0; k < kEnemyKinds; ++k) all.push_back(ForEnemy(static_cast<TypeEnemy>(k)));
    return all;
}

std::optional<engine::Prefab> EnemyTemplates::ForBoss(TypeBoss kind) {
    if (static_cast<size_t>(ToInt(kind)) < BossRegistry::Kinds().size()) {
        try {
            if (engine::Engine::HasCurrent()) {
                engine::Engine& engine = engine::Engine::Current();
                return BossRegistry::Load(engine.resources(), engine.skeletons().library(), kind).prefab;
            }
            // Asked outside a running game: the shipped assets.
            const std::string assets = engine::EngineSettings{}.assetsDir;
            engine::Resources resources(assets);
            engine::SkeletonLibrary skeletons(assets);
            return BossRegistry::Load(resources, skeletons, kind).prefab;
        } catch (const std::exception& e) {
            // A level with this boss is refused by the validator; the others play on.
            engine::Log::Error(e.what());
            return std::nullopt;
        }
    }
    // The kinds whose own class has not come yet keep the generic hull.
    std::string name(ToString(kind));
    return engine::Prefab(name, [kind](engine::GameObject& root) {
        root.layer = engine::Physics::NameToLayer("Enemy");
        root.AddComponent<engine::CircleCollider2D>(BossLook::kBodyRadius).isTrigger = true;
        BossLook::Dress(root, kind);
        auto& boss = root.AddComponent<Boss>();
        boss._settings.Type = kind;
        boss.trnCenter = &root.scene().CreateObject("center", &root.transform()).transform();
        // Made by its first boss wave, which starts it at once.
        root.SetActive(false);
    });
}

bool EnemyTemplates::HasBossTemplate(TypeBoss kind) { return ForBoss(kind).has_value(); }

std::vector<engine::Prefab> EnemyTemplates::AllBosses() {
    std::vector<engine::Prefab> all;
    for (int k = 0; k < kBossKinds; ++k)
        all.push_back(ForBoss(static_cast<TypeBoss>(k)).value_or(engine::Prefab()));
    return all;
}

engine::Prefab EnemyTemplates::EffectDie() {
    return engine::Prefab("enemy death burst", [](engine::GameObject& root) {
        auto& burst = root.AddComponent<EnemyEffectDie>();
        engine::ParticleSettings look;
        look.emitOnEnable = kBurstParticles;
        burst.particle = &root.AddComponent<engine::ParticleBurst>(look);
    });
}

engine::Prefab EnemyTemplates::PlainEnemyBullet() {
    return engine::Prefab("plain enemy bullet", [](engine::GameObject& root) {
        root.layer = engine::Physics::NameToLayer("Enemy");
        root.AddComponent<engine::CircleCollider2D>(kPlainBulletRadius).isTrigger = true;
        auto& bullet = root.AddComponent<Bullet>();
        bullet.SpriteRender = &root.AddComponent<engine::SpriteRenderer>(engine::TextureLibrary::kDot);
        bullet.SpriteRender->SetColor(engine::Color::Hex(0xff5a3a));
        bullet.SpriteRender->SetSize({0.3f, 0.3f});
        bullet.SpriteRender->SetSortingOrder(30);
    });
}
