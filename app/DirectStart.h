#pragma once

#include "core/Enums.h"

#include <functional>

namespace app {

// Starts a level the way the level-select screen's play button does after the player chose the
// mode, the level and the ship: the play screen opens, the ship flies in and the level begins.
// In Endless and PvP `level` is ignored (the chain of endless assets starts at its first).
//
// Every start made this way is told to the start observer, if one is set; the launch options'
// own start (made inside the first tick of the main scene) goes through StartLaunchLevel and is
// not, because a replay repeats the launch from its options.
void StartLevel(ModeGame mode, int level, TypeCharacter ship);
void StartLaunchLevel(ModeGame mode, int level, TypeCharacter ship);

// Told of every StartLevel, before it runs (recordings note them); empty to stop.
void SetStartObserver(std::function<void(ModeGame mode, int level, TypeCharacter ship)> observer);

}  // namespace app
