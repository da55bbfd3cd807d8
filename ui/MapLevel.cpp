/*
 * Gathers the ButtonLevel components below a world's transform, at any depth, either to count them
 * or to stamp them with the world's id.
 */
#include "ui/MapLevel.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/ButtonLevel.h"

namespace {

// Goes depth first in child order; the starting transform itself is not tested.
void Collect(engine::Transform& at, std::vector<ButtonLevel*>& out) {
    for (engine::Transform* child : at.children()) {
        if (auto* button = child->gameObject().GetComponent<ButtonLevel>()) out.push_back(button);
        Collect(*child, out);
    }
}

}  // namespace

void MapLevel::SetMapLevel() {
    std::vector<ButtonLevel*> buttons;
    Collect(transform(), buttons);
    count = static_cast<int>(buttons.size());
}

void MapLevel::SetButton() {
    std::vector<ButtonLevel*> buttons;
    Collect(transform(), buttons);
    for (ButtonLevel* button : buttons) button->_idMap = idMap;
}
