// A recording: read, written again and read back to the same document.
#include "app/autoplay/Recording.h"
#include "engine/resource/DataError.h"
#include "engine/resource/ParseJson.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::Recording recording;
    try {
        recording = app::Recording::FromJson(engine::ParseJson(fuzz::Text(data, size), "run.rec"), "run.rec");
    } catch (const engine::DataError&) {
        return 0;
    }
    // The first written text is the reference, not the input, which may differ in spacing while
    // meaning the same.
    const std::string written = recording.ToJson().dump();
    try {
        const app::Recording again = app::Recording::FromJson(engine::ParseJson(written, "again.rec"), "again.rec");
        fuzz::Require(again.ToJson().dump() == written, "what is read back writes the same", written);
        // An empty difference means that both end states match.
        fuzz::Require(app::FirstDifference(again.final, recording.final).empty(), "the end state reads back");
    } catch (const engine::DataError& e) {
        // The first read may refuse its input, but refusing the recording's own output is a
        // finding.
        fuzz::Broken("what is written reads back", e.what());
    }
    return 0;
}
