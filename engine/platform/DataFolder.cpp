/*
 * Chooses, checks and remembers one folder for the whole process, from which the file paths are
 * then built. Init stores its result only after the last check has passed, so a throw leaves the
 * earlier value alone, and an empty string marks the state before Init.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string& folder() {
    static std::string instance;
    return instance;
}

std::string PrefPath() {
    char* path = SDL_GetPrefPath("Wingstorm", "Wingstorm");
    if (!path)
        throw std::runtime_error(std::string("cannot find the data folder for this user: ") +
                                 SDL_GetError() + " (use --data-dir DIR to name one)");
    std::string result = path;
    // SDL allocated the path, so it is copied and then released with SDL's own function.
    SDL_free(path);
    return result;
}

}  // namespace

void DataFolder::Init(const std::string& dir) {
    const std::string chosen = dir.empty() ? PrefPath() : dir;
    std::error_code error;
    fs::path path = fs::absolute(chosen, error);
    if (error)
        throw std::runtime_error("cannot use data folder " + chosen + ": " + error.message());
    // Tidies the text only, without looking at the disk: "/tmp/a/../b" becomes "/tmp/b".
    path = path.lexically_normal();
    fs::create_directories(path, error);
    if (error)
        throw std::runtime_error("cannot create data folder " + path.string() + ": " +
                                 error.message());
    if (!fs::is_directory(path, error))
        throw std::runtime_error("cannot use data folder " + path.string() +
                                 ": it exists but is not a folder");
    // Creating a file in a folder takes both write and search permission on it.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to data folder " + path.string() + ": " +
                                 std::generic_category().message(errno));
    std::string text = path.string();
    // File() appends names directly, so "/data" must become "/data/", while "/data/" stays as it
    // is.
    if (text.empty() || text.back() != '/') text += '/';
    folder() = std::move(text);
}

bool DataFolder::initialized() { return !folder().empty(); }

const std::string& DataFolder::Path() {
    if (folder().empty()) throw std::logic_error("the data folder is used before DataFolder::Init");
    return folder();
}

std::string DataFolder::File(std::string_view name) { return Path() + std::string(name); }

}  // namespace engine
