/*
 * Maps asset identifiers to files under one root and reads or lists them. Identifiers and
 * extensions are checked before a path is built from them, which keeps dots and empty segments out
 * of it. The loaders get their path from FileOf, read the whole file and report a failed read as
 * DataError; JSON then goes through ParseJson.
 */
#include "engine/resource/Resources.h"

#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"
#include "engine/resource/ParseJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The ASCII ranges are spelled out so that the answer doesn't depend on the locale; bytes of
// accented letters are refused.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSegment(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), IsWordChar);
}

bool IsExtension(std::string_view e) {
    // The size includes the dot, leaving one to seven letters or digits. A second dot fails the
    // test below, so ".tar.gz" is refused.
    if (e.size() < 2 || e.size() > 8 || e[0] != '.') return false;
    return std::all_of(e.begin() + 1, e.end(), [](char c) { return IsWordChar(c) && c != '_'; });
}

void RequireIdentifier(std::string_view id) {
    if (!Resources::IsIdentifier(id))
        throw std::invalid_argument("'" + std::string(id) +
                                    "' is not an asset identifier (letters, digits and '_' in "
                                    "segments joined by single '/')");
}

void RequireExtension(std::string_view extension) {
    if (!IsExtension(extension))
        throw std::invalid_argument("'" + std::string(extension) + "' is not an asset extension");
}


}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Checks one segment per round: "Maps/Map12" gives "Maps", then "Map12", where no slash is left. A
// leading, trailing or doubled slash yields an empty segment, which IsSegment refuses.
bool Resources::IsIdentifier(std::string_view id) {
    if (id.empty()) return false;
    size_t begin = 0;
    for (;;) {
        const size_t slash = id.find('/', begin);
        if (!IsSegment(id.substr(begin, slash - begin))) return false;
        if (slash == std::string_view::npos) return true;
        begin = slash + 1;
    }
}

std::string Resources::FileOf(std::string_view id, std::string_view extension) const {
    RequireIdentifier(id);
    RequireExtension(extension);
    std::string file = root_;
    file += '/';
    file += id;
    file += extension;
    return file;
}

bool Resources::Exists(std::string_view id, std::string_view extension) const {
    // The error_code overload turns file system failures into false instead of an exception; a bad
    // identifier still throws from FileOf.
    std::error_code error;
    return fs::is_regular_file(FileOf(id, extension), error);
}

std::string Resources::LoadText(std::string_view id) const {
    for (std::string_view extension : {".txt", ".xml", ".json"}) {
        if (!Exists(id, extension)) continue;
        const std::string file = FileOf(id, extension);
        FileRead read = ReadFile(file);
        if (!read.ok()) throw DataError(file, "", read.error);
        // A member of a local is not moved implicitly on return, so without std::move the whole
        // text would be copied.
        return std::move(read.bytes);
    }
    const std::string name(id);
    throw DataError(
        root_ + "/" + name, "",
        "no text resource: none of " + name + ".txt, " + name + ".xml, " + name + ".json exists");
}

nlohmann::json Resources::LoadJson(std::string_view id) const {
    const std::string file = FileOf(id, ".json");
    FileRead read = ReadFile(file);
    if (!read.ok()) throw DataError(file, "", read.error);
    return ParseJson(read.bytes, file);
}

std::vector<std::string> Resources::ListFolder(std::string_view folderId,
                                               std::string_view extension) const {
    RequireIdentifier(folderId);
    RequireExtension(extension);
    const std::string folder = root_ + "/" + std::string(folderId);
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw DataError(folder, "", "no such asset folder");
    std::vector<std::string> ids;
    fs::directory_iterator it(folder, error), end;
    // A failed increment also ends the loop, and the check after it refuses the folder rather than
    // return a partial list.
    for (; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (entry.extension().string() != extension) continue;
        // Kept apart from `error`, so an entry whose type can't be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string stem = entry.stem().string();
        // A name such as "a.b.json" gets here with the stem "a.b", which no identifier could
        // address.
        if (!IsSegment(stem)) {
            Log::Warning(entry.string() + ": skipped, its name is not an asset identifier");
            continue;
        }
        ids.push_back(std::string(folderId) + "/" + stem);
    }
    if (error) throw DataError(folder, "", "cannot list the folder: " + error.message());
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace engine
