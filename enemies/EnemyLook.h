#pragma once

#include <string>

#include "core/Enums.h"

namespace engine {
class GameObject;
class TextureLibrary;
}  // namespace engine

// The body every enemy kind wears until its own art replaces it: an alien craft drawn in code,
// one of four hull shapes with a colour scheme per kind, so waves of different kinds read apart.
class EnemyLook {
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr int kSortingOrder = 20;

    static std::string SpriteId(TypeEnemy kind);
    // Idempotent: the pictures of all kinds.
    static void RegisterArt(engine::TextureLibrary& textures);
    // A sprite of the kind's picture on `body`, facing down the screen.
    static void Dress(engine::GameObject& body, TypeEnemy kind);
};
