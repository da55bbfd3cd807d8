/*
 * Loads named waypoint paths from a folder of JSON files and serves them by name. ReadFolder
 * passes each file to ReadDocument, which validates it through a FileReader and adds finished
 * paths to a map owned by the caller. LoadFolder and CheckFolder both start that map empty, and
 * one map spans the whole folder, which is how a name repeated in another file is noticed.
 * LoadFolder swaps the map into paths_ once no fault remains; CheckFolder discards it and returns
 * the faults.
 */
#include "engine/path/PathLibrary.h"

#include "engine/math/CatmullRom.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Reads one path file; every fault is thrown as a DataError at its JSON pointer.
class FileReader {
  public:
    explicit FileReader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const {
        throw DataError(file_, pointer, fault);
    }

    // Callers confirm that object really is a JSON object first; otherwise a wrong type would be
    // reported as a missing field. The pointer names the absent member, such as /paths/0/start.
    const json& Field(const json& object, const std::string& pointer, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(pointer + "/" + key, "missing");
        return *it;
    }

    void OnlyFields(const json& object, const std::string& pointer,
                    std::initializer_list<const char*> known) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown) Fail(pointer + "/" + it.key(), "unknown field '" + it.key() + "'");
        }
    }

    Vector3 Point(const json& value, const std::string& pointer) const {
        if (!value.is_array())
            Fail(pointer, std::string("expected a point [x, y], found ") + value.type_name());
        if (value.size() < 2 || value.size() > 3)
            Fail(pointer, "expected 2 or 3 coordinates, found " + std::to_string(value.size()));
        // Starts at zero so that a point with two coordinates gets z = 0.
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            if (!value[i].is_number())
                Fail(at, std::string("expected a number, found ") + value[i].type_name());
            const double d = value[i].get<double>();
            if (!(std::abs(d) <= std::numeric_limits<float>::max()))
                Fail(at, "number out of range");
            xyz[i] = static_cast<float>(d);
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

  private:
    // A reference, not a copy, so the string must outlive the reader. In ReadDocument it is the
    // file parameter, which lasts for the whole call.
    const std::string& file_;
};

}  // namespace

// Paths are added one by one, so a fault in the third entry leaves the first two in the map. A
// caller that must not keep half a file has to throw the map away, as LoadFolder does.
void PathLibrary::ReadDocument(const json& document, const std::string& file, Map& into) {
    const FileReader reader(file);
    if (!document.is_object())
        reader.Fail("", std::string("expected an object with \"version\" and \"paths\", found ") +
                            document.type_name());
    reader.OnlyFields(document, "", {"version", "paths"});
    const json& version = reader.Field(document, "", "version");
    if (!version.is_number_integer())
        reader.Fail("/version", std::string("expected an integer, found ") + version.type_name());
    if (version.get<int64_t>() != kVersion)
        reader.Fail("/version", "unsupported version " + version.dump() +
                                    "; this game reads version " + std::to_string(kVersion));
    const json& paths = reader.Field(document, "", "paths");
    if (!paths.is_array())
        reader.Fail("/paths", std::string("expected an array, found ") + paths.type_name());

    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string at = "/paths/" + std::to_string(i);
        const json& entry = paths[i];
        if (!entry.is_object())
            reader.Fail(at, std::string("expected a path object, found ") + entry.type_name());
        reader.OnlyFields(entry, at, {"name", "start", "points"});

        const json& name = reader.Field(entry, at, "name");
        if (!name.is_string())
            reader.Fail(at + "/name", std::string("expected a string, found ") + name.type_name());
        if (name.get_ref<const std::string&>().empty()) reader.Fail(at + "/name", "empty name");

        WaypointPath path;
        path.name = name.get<std::string>();
        path.start = reader.Point(reader.Field(entry, at, "start"), at + "/start");
        const json& points = reader.Field(entry, at, "points");
        if (!points.is_array())
            reader.Fail(at + "/points",
                        std::string("expected an array of points, found ") + points.type_name());
        if (points.empty()) reader.Fail(at + "/points", "a path needs at least one point");
        for (size_t p = 0; p < points.size(); ++p)
            path.points.push_back(reader.Point(points[p], at + "/points/" + std::to_string(p)));

        // Must come before emplace, which would silently keep the first entry and drop the new
        // one. The stored origin lets the message point to the earlier definition.
        if (auto existing = into.find(path.name); existing != into.end())
            reader.Fail(at + "/name", "duplicate path name '" + path.name + "', first defined in " +
                                          existing->second.origin);

        // The list opens with start so that length includes the stretch from there to the first
        // point.
        std::vector<Vector3> curve;
        curve.reserve(path.points.size() + 1);
        curve.push_back(path.start);
        curve.insert(curve.end(), path.points.begin(), path.points.end());
        path.length = catmull_rom::Length(curve);
        path.curve.Lay(path.start, path.points);

        // The key is copied out before path is moved. emplace takes its arguments by reference, so
        // passing path.name directly would leave the map reading a string that had already been
        // moved from.
        std::string key = path.name;
        into.emplace(std::move(key), Entry{std::move(path), file + " at " + at});
    }
}

std::vector<DataError> PathLibrary::ReadFolder(const Resources& resources,
                                               std::string_view folderId, Map& into) {
    std::vector<DataError> faults;
    // The inner try confines a fault to its file: reading stops there at the first fault and goes
    // on with the next file. The outer one catches a failure to list the folder, which then
    // becomes a fault in the result. Exceptions other than DataError pass through both.
    try {
        for (const std::string& id : resources.ListFolder(folderId, ".json")) {
            try {
                ReadDocument(resources.LoadJson(id), resources.FileOf(id, ".json"), into);
            } catch (const DataError& fault) {
                faults.push_back(fault);
            }
        }
    } catch (const DataError& fault) {
        faults.push_back(fault);
    }
    return faults;
}

std::vector<DataError> PathLibrary::CheckFolder(const Resources& resources,
                                                std::string_view folderId) {
    Map scratch;
    return ReadFolder(resources, folderId, scratch);
}

void PathLibrary::LoadFolder(const Resources& resources, std::string_view folderId) {
    Map fresh;
    std::vector<DataError> faults = ReadFolder(resources, folderId, fresh);
    // Thrown before any member changes, which keeps the old library intact. Just the first fault
    // is reported; CheckFolder gives the full list.
    if (!faults.empty()) throw faults.front();
    // The old paths move into fresh and are destroyed on return, which ends the life of pointers
    // from Find and references from Get.
    paths_.swap(fresh);
    source_ = resources.root() + "/" + std::string(folderId);
    loaded_ = true;
}

const WaypointPath* PathLibrary::Find(std::string_view name) const {
    // Map's transparent std::less<> compares the string_view with the keys directly, so no
    // temporary std::string is built.
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second.path;
}

const WaypointPath& PathLibrary::Get(std::string_view name) const {
    if (const WaypointPath* path = Find(name)) return *path;
    // The message tells a wrong name from a lookup made before any folder was loaded.
    throw std::out_of_range("no waypoint path named '" + std::string(name) + "'" +
                            (loaded_ ? " in " + source_ : " (no path folder has been loaded)"));
}

std::vector<std::string> PathLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(paths_.size());
    for (const auto& [name, entry] : paths_) names.push_back(name);
    return names;
}

}  // namespace engine
