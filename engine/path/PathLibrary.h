#pragma once

#include "engine/path/WaypointPath.h"
#include "engine/resource/DataError.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// Every waypoint path the game knows, by name. Paths are loaded from the JSON files of one asset
// folder:
//
//   {"version": 1, "paths": [{"name": "EnterLeftS", "start": [-5, 6],
//                             "points": [[-2, 4], [2, 2], [5, 0]]}]}
//
// A point is [x, y] or [x, y, z]; z is kept but the curve ignores it. Names are unique across all
// files. Pointers and references handed out stay valid until the next load or the library's end.
class PathLibrary {
  public:
    static constexpr int kVersion = 1;
    // Points farther out than this are a slip, not a path: the field is about 8 by 15 units.
    static constexpr float kMaxCoordinate = 1000.0f;

    // Replaces the library with the paths of every .json file in the folder. Throws DataError
    // naming the file, the JSON pointer and the fault; the library is then unchanged.
    void LoadFolder(const Resources& resources, std::string_view folderId);
    bool loaded() const { return loaded_; }
    // Reads the folder as LoadFolder would, without keeping anything, and goes on past a bad file
    // so that an asset check can list every file's first fault. Empty when the folder is good.
    static std::vector<DataError> CheckFolder(const Resources& resources,
                                              std::string_view folderId);
    // The paths of one file's text, read as LoadFolder reads each file; throws DataError.
    static std::vector<WaypointPath> Parse(std::string_view text, const std::string& file);

    // Lookups allocate nothing, so they are fine in a per-frame step.
    const WaypointPath* Find(std::string_view name) const;
    // Throws std::out_of_range naming the missing path.
    const WaypointPath& Get(std::string_view name) const;
    // Every name, in byte order.
    std::vector<std::string> Names() const;
    size_t size() const { return paths_.size(); }

  private:
    struct Entry {
        WaypointPath path;
        std::string origin;  // file and pointer, for the message about a duplicate
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    static void ReadDocument(const nlohmann::json& document, const std::string& file, Map& into);
    static std::vector<DataError> ReadFolder(const Resources& resources, std::string_view folderId,
                                             Map& into);

    Map paths_;
    std::string source_;  // the folder loaded, for the message about a missing path
    bool loaded_ = false;
};

}  // namespace engine
