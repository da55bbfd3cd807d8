#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's assets under one root folder (the shipped assets/ or the --assets override). Assets
// are named by identifiers, never by paths: letters, digits and '_' in segments joined by single
// '/', as in "Maps/Map12" or "Data". An identifier maps to root/<identifier><extension>, so nothing
// a level or save file says can reach a file outside the root.
//
// A call with anything that is not an identifier throws std::invalid_argument, even when a file of
// that name exists. Missing, unreadable and malformed files throw DataError naming the file.
class Resources {
  public:
    explicit Resources(std::string root);

    const std::string& root() const { return root_; }

    static bool IsIdentifier(std::string_view id);

    // The file an asset lives in; extension is the dot and a few letters or digits, e.g. ".json".
    std::string FileOf(std::string_view id, std::string_view extension) const;
    // True when the asset's file is a regular file.
    bool Exists(std::string_view id, std::string_view extension) const;

    // A text resource: the first of <id>.txt, <id>.xml and <id>.json that exists, as raw bytes.
    std::string LoadText(std::string_view id) const;
    // <id>.json, parsed. Malformed JSON is refused with its line and column; so is an object that
    // repeats a key, which a reader would otherwise settle by silently keeping the last one.
    nlohmann::json LoadJson(std::string_view id) const;

    // Identifiers of every asset directly in the folder with that extension ("MapsEndLess/1",
    // "MapsEndLess/10", "MapsEndLess/2"), in plain byte order of their names; not recursive.
    // Files whose names are not identifiers are skipped with a warning. A missing folder is
    // refused.
    std::vector<std::string> ListFolder(std::string_view folderId,
                                        std::string_view extension) const;

  private:
    std::string root_;
};

}  // namespace engine
