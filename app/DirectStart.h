#pragma once

#include "core/Enums.h"

namespace app {

// Starts a level the way the level-select screen's play button does after the player chose the
// mode, the level and the ship: the play screen opens, the ship flies in and the level begins.
// In Endless and PvP `level` is ignored (the chain of endless assets starts at its first).
void StartLevel(ModeGame mode, int level, TypeCharacter ship);

}  // namespace app
