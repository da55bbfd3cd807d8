#pragma once

#include <string>
#include <string_view>

namespace engine {

// The folder where the player's files live between runs (the save data, the level progress).
// Init runs once at start-up, before anything reads or writes a save.
class DataFolder {
  public:
    // Uses dir when it is given (the --data-dir option), else SDL's per-user folder for the game.
    // Creates the folder if it is missing. Throws std::runtime_error naming the folder and the
    // reason when it cannot be created or written to; the previous folder, if any, is kept.
    static void Init(const std::string& dir = {});
    static bool initialized();

    // The absolute folder path, ending in '/'. Throws std::logic_error before Init, so a save can
    // never land in whatever the working folder happens to be.
    static const std::string& Path();
    // Path() followed by a file name, e.g. File("Data.xml").
    static std::string File(std::string_view name);
};

}  // namespace engine
