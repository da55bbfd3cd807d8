#pragma once

#include <string>
#include <vector>

namespace app {

// Every fault of every shipped (or --assets) data file, one line each naming the file and the
// place: the layer file, the waypoint paths, the level assets. Empty when all are fit.
// With `advice` given, the levels' advice lines (AdviseLevel) go there: things the game plays as
// written that a designer may want to look at.
std::vector<std::string> CheckAssets(const std::string& assetsDir,
                                     std::vector<std::string>* advice = nullptr);

}  // namespace app
