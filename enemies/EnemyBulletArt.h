#pragma once

#include <string>
#include <string_view>

namespace engine {
class TextureLibrary;
}

// The enemies' projectiles, painted in code: hot colours (pink, red, magenta, violet, orange)
// around a white-hot core, each ringed by a dark outline, so they read on all six grounds and can
// never be taken for the ship's cyan, violet or gold upward streaks. Looks are named; a bullet
// template picks one by name.
namespace EnemyBulletArt {

constexpr float kPixelsPerUnit = 100.0f;
constexpr int kSortingOrder = 32;

// "bullet/enemy/<look>".
std::string SpriteId(std::string_view look);
bool IsLook(std::string_view look);
// Idempotent.
void Register(engine::TextureLibrary& textures);

}  // namespace EnemyBulletArt
