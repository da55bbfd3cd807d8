// A waypoint path file: read, and every path measured within the field's reach.
#include "engine/path/PathLibrary.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const engine::WaypointPath& path : engine::PathLibrary::Parse(fuzz::Text(data, size), "paths/a.json"))
            fuzz::Require(std::isfinite(path.length) && path.length >= 0.0f, "a path's length is a finite distance");
    } catch (const engine::DataError&) {
    }
    return 0;
}
