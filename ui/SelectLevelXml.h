#pragma once

#include <stdexcept>
#include <string>

#include "ui/SelectLevelRecords.h"

class MapReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Map.xml" in its fixed layout. Tolerant of unknown and missing members like the save data, but
// a document that is not well-formed or lacks the six worlds is refused: continuing from it would
// overwrite the player's progress.
namespace map_xml {

SelectLevel::Root Read(const std::string& text, const std::string& sourceName);
std::string Write(const SelectLevel::Root& root);

}  // namespace map_xml
