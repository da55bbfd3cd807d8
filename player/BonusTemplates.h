#pragma once

namespace engine {
class Canvas;
class GameObject;
class TextureLibrary;
}  // namespace engine

class AttackBulletBonus;
class BonusHud;
class PlayerController;
struct BonusTables;

// The bonus-weapon launcher with its wing (a child of the ship), the five weapons' projectiles,
// and the heads-up display's bar of a running bonus, built from player/bonus.json with art drawn
// in code.
class BonusTemplates {
public:
    // Idempotent.
    static void RegisterArt(engine::TextureLibrary& textures);
    // Checked against this engine's pictures, layers and assets; throws engine::DataError.
    static BonusTables LoadTables();

    static AttackBulletBonus& Build(engine::GameObject& ship, PlayerController& controller);
    static AttackBulletBonus& Build(engine::GameObject& ship, PlayerController& controller,
                                    const BonusTables& tables);
    // The bar "bonus" under `hud`, an element of `canvas`.
    static BonusHud& BuildHud(engine::Canvas& canvas, engine::GameObject& hud,
                              AttackBulletBonus& launcher);
    static BonusHud& BuildHud(engine::Canvas& canvas, engine::GameObject& hud,
                              AttackBulletBonus& launcher, const BonusTables& tables);
};
