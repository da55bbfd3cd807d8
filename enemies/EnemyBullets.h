#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Resources;
}

// The enemies' projectile templates, read from assets/enemies/bullets.json (format in
// docs/enemies-and-bosses.md): each names its class, speed, hit radius and look, and the file says
// which template each of the spawner's four shared managers fires. The classes are registered
// here, one line each.
class EnemyBullets {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAsset = "enemies/bullets";

    // Throws engine::DataError naming the file, the JSON pointer and the fault.
    static EnemyBullets Load(const engine::Resources& resources);
    static EnemyBullets Parse(const nlohmann::json& document, const std::string& file);
    // The shipped file, read once per assets folder and kept.
    static const EnemyBullets& Shipped();

    bool Has(std::string_view name) const { return templates_.find(name) != templates_.end(); }
    // Throws std::logic_error for a name the file does not define.
    const engine::Prefab& Template(std::string_view name) const;
    // "BulletEnemy4Manager" ... "BulletEnemy8Manager".
    const engine::Prefab& ManagerTemplate(std::string_view manager) const;

private:
    std::map<std::string, engine::Prefab, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> managers_;
};
