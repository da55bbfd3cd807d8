#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"

namespace engine {
class TextureLibrary;
}

// The 26 kinds' bodies, painted in code as the parts their skeletons move: a hull, a wing (or
// claw, arm, tentacle) that the skeleton shows on both sides, a core (eye, cockpit, heart) and a
// few kinds' extra parts. Every part is painted around its pivot at the picture's centre, facing
// down the screen (enemies face the ship), so a skeleton hangs it on a bone with no offset.
// Each kind has its own silhouette and colours, so a player tells them apart at a glance.
namespace EnemyArt {

constexpr float kPixelsPerUnit = 100.0f;
constexpr int kSortingOrder = 20;

// "enemy/<kind>/<part>", the drawable a skeleton part names.
std::string SpriteId(TypeEnemy kind, std::string_view part);
// Idempotent: every part of every kind, and the effects the templates share.
void Register(engine::TextureLibrary& textures);

}  // namespace EnemyArt
