#pragma once

#include <string>

#include "core/Enums.h"

namespace engine {
class GameObject;
class TextureLibrary;
}  // namespace engine

// The body every boss kind wears until its own art and attacks replace it: a mothership drawn in
// code, its hull and colours per kind, about four units across.
class BossLook {
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr int kSortingOrder = 22;
    static constexpr float kBodyRadius = 1.5f;

    static std::string SpriteId(TypeBoss kind);
    static void RegisterArt(engine::TextureLibrary& textures);
    static void Dress(engine::GameObject& body, TypeBoss kind);
};
