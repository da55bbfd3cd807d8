// The physics layer file: read, and the contact rules it makes are symmetric.
#include "engine/physics/LayerMatrix.h"
#include "engine/resource/DataError.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared outside the try so that the checks run after it, on a matrix that was read
    // successfully.
    engine::LayerMatrix layers;
    try {
        layers = engine::LayerMatrix::Parse(fuzz::Text(data, size), "physics/layers.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    fuzz::Require(layers.count() >= 1 && layers.count() <= engine::LayerMatrix::kMaxLayers, "1 to 32 layers");
    // Goes through all ordered pairs, a layer with itself included: three layers make nine
    // comparisons.
    for (int a = 0; a < layers.count(); ++a)
        for (int b = 0; b < layers.count(); ++b)
            fuzz::Require(layers.Touches(a, b) == layers.Touches(b, a), "contacts go both ways");
    return 0;
}
