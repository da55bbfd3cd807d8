#pragma once

#include <string>
#include <vector>

namespace app {

// Every fault of every shipped (or --assets) data file, one line each naming the file and the
// place: the layer file, the waypoint paths, the level assets. Empty when all are fit.
std::vector<std::string> CheckAssets(const std::string& assetsDir);

}  // namespace app
