#pragma once

#include <string>

#include "core/Enums.h"

namespace engine {
class GameObject;
class TextureLibrary;
}  // namespace engine

// The bosses' pictures, drawn in code with cairo: every part their skeletons name ("boss1/hull",
// "boss3/hand", ...), their projectiles, and the glows, bubbles and sparks they share ("boss/glow",
// "boss/shield", ...). Parts are drawn in field units at kPixelsPerUnit, light from the upper left.
class BossLook {
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr int kSortingOrder = 22;
    static constexpr float kBodyRadius = 1.5f;

    // Idempotent: every boss picture.
    static void RegisterArt(engine::TextureLibrary& textures);

    // The stand-in hull of a kind whose own body has not come yet.
    static std::string SpriteId(TypeBoss kind);
    static void Dress(engine::GameObject& body, TypeBoss kind);
};
