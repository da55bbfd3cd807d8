#pragma once

#include "core/Enums.h"
#include "engine/scene/Prefab.h"

#include <functional>
#include <vector>

namespace engine {
class Resources;
class SkeletonLibrary;
}  // namespace engine

class Boss;
class BossFile;
class BossParts;

// Adds a kind's component to a body being built from its template and fills its fields.
using BossKindSetup = std::function<Boss&(BossParts& parts)>;
// Reads a kind's settings and bullets from its template file (refusing bad ones) and returns the
// kind's setup. Each kind's unit defines one: `static BossKindSetup Prepare(BossFile& file);`.
using BossKindPrepare = BossKindSetup (*)(BossFile& file);

// The seven boss kinds, one registry line each, and their templates made from assets/bosses/.
class BossRegistry {
public:
    // Position = TypeBoss value.
    static const std::vector<BossKindPrepare>& Kinds();

    struct Loaded {
        engine::Prefab prefab;
        // Enemy kinds the boss calls in with the level's health for their kind.
        std::vector<TypeEnemy> minions;
        // Every kind it calls in, with the most of it on the field at once.
        std::vector<std::pair<TypeEnemy, int>> launches;
    };
    // The kind's template from its file. Throws engine::DataError naming the file and the fault.
    static Loaded Load(const engine::Resources& resources, engine::SkeletonLibrary& skeletons,
                       TypeBoss kind);
};
