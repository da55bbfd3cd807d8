#pragma once

#include <stdexcept>
#include <string>

#include "core/SaveData.h"

// A save file that cannot be read: the message names the file and the fault.
class SaveReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Data.xml" in exactly the element, attribute and order layout the game has always written.
// The reader ignores what it does not know (elements, attributes, namespace declarations) and
// leaves missing members at their defaults; it refuses a document that is not well-formed or
// lacks one of the four records, since continuing from it would lose the player's progress.
namespace save_xml {

Root Read(const std::string& text, const std::string& sourceName);
std::string Write(const Root& root);

}  // namespace save_xml
