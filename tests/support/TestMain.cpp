/*
 * Runs the linked GoogleTest cases, then frees the font caches before exit.
 */
#include <gtest/gtest.h>

#include "engine/render/ImagePainter.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    engine::ImagePainter::ReleaseFontCaches();
    return status;
}
