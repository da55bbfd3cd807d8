#pragma once

#include "app/FatalError.h"

#include <string>
#include <vector>

namespace app {

// What the game cannot start without, checked before anything is built so that a bad file stops
// the game at once with its name rather than midway or in silence: the assets folder itself, the
// layer file, the waypoint paths, the ship's tuning, its gun, pet and super tables (their layers,
// sounds and skeletons), every skeleton, every sound and music file and each sound the game
// plays, and the built-in save defaults. Levels and boss templates are not among them: a level is
// checked when it is played, and a bad one (or one whose boss does not load) is refused on its
// own. Empty when all are fit.
std::vector<Fault> CheckStartupAssets(const std::string& assetsDir);

// Everything --check-assets checks: the start-up assets, the pictures that the tuning tables and
// the skeletons name, the boss templates, and every level with the limits its loader enforces.
// One fault per problem. With `advice` given, the levels' advice lines (AdviseLevel) go there:
// things the game plays as written that a designer may want to look at.
std::vector<Fault> CheckAssets(const std::string& assetsDir,
                               std::vector<std::string>* advice = nullptr);

}  // namespace app
