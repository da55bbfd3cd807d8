/*
 * Runs the whole application in-process without a window for a few frames, then judges it by its
 * exit code and by the screenshot file it leaves or does not leave.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Only builds the path and creates nothing; the process id keeps test processes running side by
// side from sharing a file.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("ws-") + name + "-" + std::to_string(::getpid()) + ".png"))
        .string();
}

TEST(HeadlessRun, ScreenshotOfTheLastFrameAtTheReferenceSize) {
    app::CommandLine options;
    options.headless = true;
    options.frames = 5;
    options.screenshot = TempPng("headless");
    ASSERT_EQ(app::RunApplication(options), 0);
    int w = 0, h = 0, channels = 0;
    ASSERT_EQ(stbi_info(options.screenshot.c_str(), &w, &h, &channels), 1);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    std::filesystem::remove(options.screenshot);
}

TEST(HeadlessRun, NoRenderDrawsNothingAndWritesNoFile) {
    app::CommandLine options;
    options.headless = true;
    options.noRender = true;
    options.frames = 5;
    options.screenshot = TempPng("no-render");
    ASSERT_EQ(app::RunApplication(options), 0);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

TEST(HeadlessRun, UnwritableScreenshotFails) {
    app::CommandLine options;
    options.headless = true;
    options.frames = 1;
    options.screenshot = "/nonexistent-folder/shot.png";
    // The quiet flag is global, so it is put back below; EXPECT rather than ASSERT lets a failed
    // check still get there.
    engine::Log::SetQuiet(true);
    EXPECT_EQ(app::RunApplication(options), 1);
    engine::Log::SetQuiet(false);
}

}  // namespace
