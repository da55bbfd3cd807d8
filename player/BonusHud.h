#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AttackBulletBonus;

// The heads-up display's bar for a running bonus weapon: its name in its colour, a bar that
// empties over the 15 s and the seconds left. Hidden while no bonus runs.
class BonusHud : public engine::Component {
public:
    AttackBulletBonus* launcher = nullptr;
    // Bullet1 to Bullet5.
    std::array<std::string, 5> names;
    std::array<engine::Color, 5> colors{};
    engine::GameObject* content = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
    engine::Text* seconds = nullptr;

protected:
    // Every frame: follows the launcher.
    void Update() override;

private:
    int shownKind_ = -1;
    int shownSeconds_ = -1;
};
