#pragma once

#include "core/Enums.h"

// The level-select screen's choices that the play screen and the ship read. The screen itself
// (its world pages and ship picker) builds on these.
class SelectLevelManager {
public:
    // Set by the play button: the next fly-in starts the chosen level.
    static inline bool isSelect = false;
    static inline TypeCharacter typeCharacter = TypeCharacter::Character1;
};
