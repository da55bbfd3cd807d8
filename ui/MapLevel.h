#pragma once

#include "engine/scene/Component.h"

// One world on the level strip. Its two tools lay the strip out when it is built (the game reads
// nothing of it while it runs): SetMapLevel counts the level buttons below it, SetButton tells
// each of them its world.
class MapLevel : public engine::Component {
public:
    int idMap = 0;
    int start = 0;  // the world's first level
    int count = 0;  // its level buttons

    void SetMapLevel();
    void SetButton();
};
