#pragma once

namespace engine {
class Canvas;
class GameObject;
class TextureLibrary;
class Transform;
}  // namespace engine

class BulletSpecial;
struct SuperTables;

// The special-shot button on the heads-up display and the three supers it fires, built from
// player/supers.json with art drawn in code.
class SuperTemplates {
public:
    // Idempotent: the supers' pictures in the field.
    static void RegisterArt(engine::TextureLibrary& textures);
    // The tuning, checked against this engine's layers; throws engine::DataError.
    static SuperTables LoadTables();

    // The supers under `field` (the play screen) and the button "special" under `hud`, an element
    // of `canvas`. `ship` is where the first super charges and rings out from; it may be null
    // (the super then charges where it stands).
    static BulletSpecial& Build(engine::Canvas& canvas, engine::GameObject& hud,
                                engine::GameObject& field, engine::Transform* ship);
    static BulletSpecial& Build(engine::Canvas& canvas, engine::GameObject& hud,
                                engine::GameObject& field, engine::Transform* ship,
                                const SuperTables& tables);
};
