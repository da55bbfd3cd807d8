#pragma once

#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// The shipped waypoint-path library, read here on its own so the level tests need nothing of the
// engine's path service: {"version": 1, "paths": [{"name", "start": [x, y], "points": [[x,
// y]...]}]}.
struct LibraryPath {
    std::string name;
    std::vector<engine::Vector3> points;  // the start, then the points
};

inline std::vector<LibraryPath> ReadPathLibrary() {
    const std::string file = std::string(WS_ASSETS_DIR) + "/paths/library.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be opened");
    nlohmann::json root = nlohmann::json::parse(in);
    if (root.at("version").get<int>() != 1) throw std::runtime_error(file + ": not version 1");
    auto point = [&](const nlohmann::json& p) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error(file + ": a point is not [x, y]: " + p.dump());
        return engine::Vector3{p[0].get<float>(), p[1].get<float>(), 0.0f};
    };
    std::vector<LibraryPath> paths;
    for (const nlohmann::json& p : root.at("paths")) {
        LibraryPath path{p.at("name").get<std::string>(), {point(p.at("start"))}};
        for (const nlohmann::json& q : p.at("points")) path.points.push_back(point(q));
        paths.push_back(std::move(path));
    }
    return paths;
}
