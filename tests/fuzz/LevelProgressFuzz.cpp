// "Map.xml": whatever the reader accepts, it writes back to a document it reads again to the
// same text.
#include "tests/fuzz/FuzzTarget.h"
#include "ui/SelectLevelXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SelectLevel::Root root;
    try {
        root = map_xml::Read(std::string(fuzz::Text(data, size)), "Map.xml");
    } catch (const MapReadError&) {
        return 0;
    }
    const std::string written = map_xml::Write(root);
    SelectLevel::Root again;
    try {
        again = map_xml::Read(written, "Map.xml");
    } catch (const MapReadError& e) {
        fuzz::Broken("what is written reads back", e.what());
    }
    fuzz::Require(map_xml::Write(again) == written, "what is read back writes the same", written);
    return 0;
}
