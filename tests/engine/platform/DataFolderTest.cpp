/*
 * Checks how the save folder is chosen, created and kept when it is given, left to SDL or
 * unusable. Init sets state shared by the whole process, which Path and File then read. Each test
 * therefore calls Init before it checks anything, as an earlier test may have left another folder
 * behind.
 */
#include "engine/platform/DataFolder.h"
#include "tests/engine/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::DataFolder;
using ::testing::HasSubstr;
using ws_test::TempFolder;

// Points SDL's per-user data folder into a temporary folder for the test's lifetime.
class DataHomeGuard {
  public:
    explicit DataHomeGuard(const std::string& home) {
        // The value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    ~DataHomeGuard() {
        if (old_)
            ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

  private:
    // Empty when the variable was not set at all, which differs from being set to an empty string;
    // the destructor then unsets it.
    std::optional<std::string> old_;
};

TEST(DataFolder, GivenFolderIsCreatedAndJoinedWithFileNames) {
    TempFolder folder;
    DataFolder::Init(folder / "saves/player1");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "saves/player1"));
    EXPECT_EQ(DataFolder::Path(), folder / "saves/player1/");
    EXPECT_EQ(DataFolder::File("Data.xml"), folder / "saves/player1/Data.xml");

    // A relative folder is fixed to an absolute one at once, so a later change of the working
    // folder cannot move the saves.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    DataFolder::Init("relative/");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(DataFolder::Path(), folder / "relative/");
}

TEST(DataFolder, WithoutAFolderUsesSdlsPerUserFolder) {
    TempFolder home;
    // Declared after the folder, so the environment is restored before the folder goes.
    DataHomeGuard guard(home.path());
    DataFolder::Init();
    EXPECT_EQ(DataFolder::Path(), home / "Wingstorm/Wingstorm/");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
}

TEST(DataFolder, UnusableFolderIsRefusedAndThePreviousOneKept) {
    TempFolder folder;
    DataFolder::Init(folder / "good");
    const std::string file = folder.Write("plain", "x");
    // A plain file cannot serve as a folder, nor can anything be created below it. The second path
    // contains the first, so one check of the message fits both.
    for (const std::string& bad : {file, file + "/below"}) {
        try {
            DataFolder::Init(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(file));
        }
    }
    EXPECT_EQ(DataFolder::Path(), folder / "good/");
}

}  // namespace
