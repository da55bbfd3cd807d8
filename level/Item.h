#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class SpriteRenderer;
class TextureLibrary;
}  // namespace engine

// What a collected pickup asks of the ship. The ship (PlayerController) installs every hook when
// it is created; an empty hook is skipped, so pickups work on a field without a ship and tests
// can watch each call.
struct ShipBonusHooks {
    // PlayerController.ShowPet(id).
    static inline std::function<void(int id)> ShowPet;
    // _countBullet += 1 (no upper limit here), then SetEffectItem(): the 1 s pickup flash.
    static inline std::function<void()> Upgrade;
    // PlayerController.SetShieldBonus(): the flash and a 5 s shield.
    static inline std::function<void()> SetShieldBonus;
    // _bulletSpecial Count += 1.
    static inline std::function<void()> AddSpecial;
    // GetCharacter().Attack(false), then SetBulletBonus(t).
    static inline std::function<void(TypeBonus t)> SetBulletBonus;

    static void Clear() {
        ShowPet = {};
        Upgrade = {};
        SetShieldBonus = {};
        AddSpecial = {};
        SetBulletBonus = {};
    }
};

// The bonus pickup that a wave's carrier drops: it drifts down the field until the ship touches
// it or it falls out of sight.
class Item : public engine::Component {
public:
    struct Settings {
        ::TypeBonus TypeBonus = ::TypeBonus::Pet1;
        // One picture per TypeBonus value, in value order.
        std::vector<std::string> SpritesBonus = DefaultSprites();
        engine::SpriteRenderer* SpriteRender = nullptr;

        void InitItem(int idBonus);
    };

    static constexpr float kBottom = -10.0f;
    static constexpr float kUpgradeSpeed = 6.0f;
    static constexpr float kSpeed = 1.0f;

    Settings _settings;

    void Init(int idBonus, engine::Vector3 pos);
    void Hide();

    // What the ship gets from touching a pickup of that kind: its cue and its effect.
    static void Collect(::TypeBonus type);

    static std::vector<std::string> DefaultSprites();
    // The pickup as the play screen pools it: trigger on the "Item" layer and its picture.
    static engine::Prefab Template();
    static void RegisterArt(engine::TextureLibrary& textures);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
};
