// "Data.xml": whatever the reader accepts, it writes back to a document it reads again to the
// same text.
#include "core/SaveDataXml.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Root root;
    try {
        root = save_xml::Read(std::string(fuzz::Text(data, size)), "Data.xml");
    } catch (const SaveReadError&) {
        return 0;
    }
    const std::string written = save_xml::Write(root);
    Root again;
    try {
        again = save_xml::Read(written, "Data.xml");
    } catch (const SaveReadError& e) {
        fuzz::Broken("what is written reads back", e.what());
    }
    fuzz::Require(save_xml::Write(again) == written, "what is read back writes the same", written);
    return 0;
}
