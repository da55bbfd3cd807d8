/*
 * Turns asset identifiers into files under one root and reads them as text, parsed JSON or folder
 * listings. FileOf checks identifier and extension before building a path, and Exists, LoadText
 * and LoadJson take their paths from it; ListFolder makes the same two checks itself. LoadJson
 * parses under a DuplicateKeyGuard and turns both a repeated key and a parser exception into
 * DataError. Names that fail the checks raise std::invalid_argument before the disk is touched.
 */
#include "engine/resource/Resources.h"

#include "engine/resource/JsonPointer.h"

#include "engine/platform/FileIO.h"
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Dots, slashes and backslashes fail here, so a segment such as ".." cannot pass.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSegment(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), IsWordChar);
}

// The size includes the dot, so one to seven letters or digits may follow it.
bool IsExtension(std::string_view e) {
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


// Not derived from std::exception; LoadJson catches it by its own type and adds the file name.
struct DuplicateKey {
    std::string pointer;
    std::string key;
};

// Watches the parse and throws DuplicateKey when an object repeats a key. It keeps, for every open
// object or array, the child being read, so the fault can be reported by JSON pointer.
class DuplicateKeyGuard {
  public:
    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
                frames_.push_back({false});
                break;
            case Event::array_start:
                frames_.push_back({true});
                break;
            case Event::key: {
                // A key event comes only inside an open object, so there is a frame to read.
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                // top.key is set before the insert, so the pointer already ends in the repeated
                // key.
                if (!top.keys.insert(top.key).second) throw DuplicateKey{Pointer(), top.key};
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // Pop first: the closed container then counts as one finished element of its
                // parent.
                frames_.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

  private:
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    // Only arrays count elements; in an object the next key event replaces the current child.
    void ElementDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // For {"a":[1,{"b":1,"b":2}]} the open frames hold key a, index 1 and key b, giving "/a/1/b".
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& f : frames_)
            pointer += "/" + (f.array ? std::to_string(f.index) : JsonPointerToken(f.key));
        return pointer;
    }

    std::vector<Frame> frames_;
};

// nlohmann's messages start with their own code, e.g. "[json.exception.parse_error.101] ".
std::string WithoutCode(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        // Text without a closing "] " is kept whole.
        const auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

// FileOf adds its own '/', so trailing ones are dropped; a root of just "/" stays.
Resources::Resources(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool Resources::IsIdentifier(std::string_view id) {
    if (id.empty()) return false;
    size_t begin = 0;
    for (;;) {
        const size_t slash = id.find('/', begin);
        // At the last segment slash is npos, and the oversized length makes substr take the rest.
        // "a//b", "/a" and "a/" each yield an empty segment and are refused.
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
    // With an error code, a failed query reads as false instead of throwing; a bad identifier
    // still throws from FileOf.
    std::error_code error;
    return fs::is_regular_file(FileOf(id, extension), error);
}

std::string Resources::LoadText(std::string_view id) const {
    // The order decides which file wins. One that exists but cannot be read ends the search with
    // an error rather than falling through to the next extension.
    for (std::string_view extension : {".txt", ".xml", ".json"}) {
        if (!Exists(id, extension)) continue;
        const std::string file = FileOf(id, extension);
        FileRead read = ReadFile(file);
        if (!read.ok()) throw DataError(file, "", read.error);
        // A member of a local is not moved implicitly on return, so the move avoids copying the
        // bytes.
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
    DuplicateKeyGuard guard;
    try {
        return nlohmann::json::parse(read.bytes, std::ref(guard));
    } catch (const DuplicateKey& duplicate) {
        throw DataError(file, duplicate.pointer, "duplicate key '" + duplicate.key + "'");
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file, "", "malformed JSON: " + WithoutCode(e.what()));
    }
}

std::vector<std::string> Resources::ListFolder(std::string_view folderId,
                                               std::string_view extension) const {
    RequireIdentifier(folderId);
    RequireExtension(extension);
    const std::string folder = root_ + "/" + std::string(folderId);
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw DataError(folder, "", "no such asset folder");
    std::vector<std::string> ids;
    // A failure to open sets error, which the loop tests before it touches the iterator.
    fs::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (entry.extension().string() != extension) continue;
        // Kept apart from error, so an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Only the last extension is removed: "a.b.json" leaves "a.b", which is skipped with the
        // warning.
        const std::string stem = entry.stem().string();
        if (!IsSegment(stem)) {
            Log::Warning(entry.string() + ": skipped, its name is not an asset identifier");
            continue;
        }
        ids.push_back(std::string(folderId) + "/" + stem);
    }
    // A failed increment also ends the loop, so this check keeps a partial list from passing as
    // complete.
    if (error) throw DataError(folder, "", "cannot list the folder: " + error.message());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace engine
