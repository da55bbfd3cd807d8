/*
 * Checks reading, writing, setting aside and locking of files in real temporary folders. Failures
 * are either forced at a chosen step through a process-wide fault hook or provoked by real
 * obstacles such as a folder in the way. A single write must leave the old or the new content
 * whole, while files written together rely on a journal that RecoverWrites completes or discards
 * at the next start. Several tests compare the whole folder listing, so a stray file fails them as
 * well.
 */
#include "engine/platform/FileIO.h"
#include "engine/platform/FileLock.h"
#include "tests/engine/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using engine::FileError;
using engine::WriteStep;
using ::testing::HasSubstr;
using ws_test::ReadAll;
using ws_test::TempFolder;

// Makes one write step fail with the given errno value while the others return 0 and go ahead. The
// hook is global, so the destructor clears it even when a test leaves early; otherwise later
// writes would fail too.
class WriteFaultGuard {
  public:
    explicit WriteFaultGuard(WriteStep failing, int error) {
        engine::SetWriteFaultForTesting(
            [failing, error](WriteStep step) { return step == failing ? error : 0; });
    }
    ~WriteFaultGuard() { engine::SetWriteFaultForTesting({}); }
};

TEST(FileIO, AtomicWriteCreatesAndReplacesLeavingOnlyTheFile) {
    TempFolder folder;
    const std::string file = folder / "Data.xml";
    engine::WriteFileAtomically(file, "first");
    EXPECT_EQ(ReadAll(file), "first");
    // The length is given because a plain literal would end at its zero byte. All seven bytes must
    // reach the file.
    engine::WriteFileAtomically(file, std::string("sec\0ond", 7));
    EXPECT_EQ(ReadAll(file), std::string("sec\0ond", 7));
    engine::WriteFileAtomically(file, "");
    EXPECT_EQ(ReadAll(file), "");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Data.xml"});
}

// Whatever step fails, the old save survives whole and no temporary file is left to pile up.
TEST(FileIO, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    // The flush of the folder is not in this list because it comes after the rename, when the old
    // file has already been replaced. The next test covers it.
    for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::SyncFile,
                           WriteStep::Close, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder folder;
        const std::string file = folder.Write("Data.xml", "old save");
        WriteFaultGuard fault(step, ENOSPC);
        try {
            engine::WriteFileAtomically(file, "new save");
            ADD_FAILURE() << "the write did not report the failure";
        } catch (const FileError& e) {
            EXPECT_EQ(e.error(), ENOSPC);
            EXPECT_THAT(e.what(), HasSubstr(folder.path()));
            EXPECT_THAT(e.what(), HasSubstr("No space left on device"));
        }
        EXPECT_EQ(ReadAll(file), "old save");
        EXPECT_EQ(folder.List(), std::vector<std::string>{"Data.xml"});
    }
}

TEST(FileIO, FailedFolderFlushIsReportedWithTheNewFileInPlace) {
    TempFolder folder;
    const std::string file = folder.Write("Data.xml", "old save");
    WriteFaultGuard fault(WriteStep::SyncFolder, EIO);
    // An error does not always mean that the old content is still there: here the rename is done
    // and only the flush of the folder failed.
    EXPECT_THROW(engine::WriteFileAtomically(file, "new save"), FileError);
    EXPECT_EQ(ReadAll(file), "new save");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Data.xml"});
}

TEST(FileIO, RealFailuresAreReportedAndCleanedUp) {
    TempFolder folder;
    // A folder where the file should be: the rename cannot replace it.
    std::filesystem::create_directory(folder / "Data.xml");
    // The temporary file has already been written when the rename fails, so this also shows that a
    // real failure cleans it up.
    EXPECT_THROW(engine::WriteFileAtomically(folder / "Data.xml", "x"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Data.xml"));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Data.xml"});

    try {
        engine::WriteFileAtomically(folder / "missing/Data.xml", "x");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const FileError& e) {
        EXPECT_EQ(e.error(), ENOENT);
        EXPECT_THAT(e.what(), HasSubstr("missing/Data.xml"));
    }
}

TEST(FileIO, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    const std::string file = folder.Write("a.txt", std::string("x\0y", 3));
    auto ok = engine::ReadFile(file);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.bytes, std::string("x\0y", 3));

    auto missing = engine::ReadFile(folder / "none.txt");
    EXPECT_EQ(missing.status, engine::FileRead::Status::Missing);
    EXPECT_THAT(missing.error, HasSubstr("none.txt"));

    // A folder exists but has no bytes to give, so it counts as Failed rather than Missing.
    auto unreadable = engine::ReadFile(folder.path());
    EXPECT_EQ(unreadable.status, engine::FileRead::Status::Failed);
    EXPECT_THAT(unreadable.error, HasSubstr(folder.path()));
    EXPECT_TRUE(unreadable.bytes.empty());
}

// A save folder can hold anything a user or another program put there: a FIFO would block an
// ordinary read for ever and a link to a device would never end. Each is refused at once.
TEST(FileIO, ReadRefusesWhatIsNotARegularFileAndWhatIsTooLarge) {
    TempFolder folder;
    const std::string fifo = folder / "Data.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = folder / "Map.xml";
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    const std::string large = folder.Write("large.txt", std::string(1000, 'x'));
    struct Case {
        std::string path;
        size_t limit;
        const char* fault;
    } cases[] = {
        {fifo, engine::kMaxReadBytes, "not a regular file"},
        {device, engine::kMaxReadBytes, "not a regular file"},
        {folder.path(), engine::kMaxReadBytes, "a folder"},
        {large, 999, "larger than 999 bytes"},
    };
    for (const Case& c : cases) {
        const engine::FileRead read = engine::ReadFile(c.path, c.limit);
        EXPECT_EQ(read.status, engine::FileRead::Status::Failed) << c.path;
        EXPECT_THAT(read.error, HasSubstr(c.path));
        EXPECT_THAT(read.error, HasSubstr(c.fault));
        EXPECT_TRUE(read.bytes.empty());
    }
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and are refused above with 999.
    EXPECT_TRUE(engine::ReadFile(large, 1000).ok());
}

TEST(FileIO, KeepAsideNeverReplacesAFile) {
    using namespace std::chrono;
    TempFolder folder;
    // A fixed UTC time makes the suffix predictable: 18:45 on that day becomes 20261222-184500.
    const auto when = sys_days{year{2026} / 12 / 22} + hours{18} + minutes{45};
    const std::string file = folder / "Data.xml";

    folder.Write("Data.xml", "first");
    EXPECT_EQ(engine::KeepAside(file, "unreadable", when), file + ".unreadable-20261222-184500");

    // "-2" is taken by someone else; it must survive, and the next free name is used.
    folder.Write("Data.xml.unreadable-20261222-184500-2", "not ours");
    folder.Write("Data.xml", "second");
    // The plain name is taken by the first call and "-2" by the foreign file, so the search goes
    // on to "-3".
    EXPECT_EQ(engine::KeepAside(file, "unreadable", when), file + ".unreadable-20261222-184500-3");

    EXPECT_EQ(ReadAll(file + ".unreadable-20261222-184500"), "first");
    EXPECT_EQ(ReadAll(file + ".unreadable-20261222-184500-2"), "not ours");
    EXPECT_EQ(ReadAll(file + ".unreadable-20261222-184500-3"), "second");
    EXPECT_FALSE(std::filesystem::exists(file));

    // The call before moved the file away, so nothing is left to set aside.
    EXPECT_THROW(engine::KeepAside(file, "unreadable", when), FileError);
    folder.Write("Data.xml", "x");
    // The reason becomes part of a file name. An empty one, or one with a space, a slash or a dot,
    // is refused before the file is touched.
    for (const char* reason : {"", "a b", "../up", "x.y"})
        EXPECT_THROW(engine::KeepAside(file, reason, when), std::invalid_argument) << reason;
    EXPECT_EQ(ReadAll(file), "x");
}

// Two files that must agree: a change written together reaches both, and a crash at any step
// leaves, once recovered, both old or both new; never one of each, never a stray file.
TEST(FileIO, FilesWrittenTogetherLandTogetherWhateverStepIsCutShort) {
    struct Case {
        const char* name;
        WriteStep step;
        int after;  // that many earlier calls of the step pass
        // Whether recovery ends with the new content. The journal decides: a fault before it is in
        // place falls back to the old pair, and one after it is carried through to the new pair.
        bool landed;
    } cases[] = {
        {"the first new file", WriteStep::Write, 0, false},
        {"the second new file", WriteStep::Write, 1, false},
        {"the journal", WriteStep::Rename, 2, false},
        {"the first replacement", WriteStep::ReplaceTogether, 0, true},
        {"between the two replacements", WriteStep::ReplaceTogether, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string data = folder.Write("Data.xml", "data 1");
        const std::string map = folder.Write("Map.xml", "map 1");
        const std::string journal = folder / "progress.journal";
        int calls = 0;
        engine::SetWriteFaultForTesting([&](WriteStep step) {
            // The counter moves only for the chosen step, because the && stops at any other, and
            // the fault strikes once. With after = 1 the first call passes, the second fails and
            // later ones pass again.
            return step == c.step && calls++ == c.after ? EIO : 0;
        });
        // The caller gets an error even in the cases where the change lands after recovery, so the
        // exception alone does not tell which content will survive.
        EXPECT_THROW(engine::WriteFilesTogether(journal, {{map, "map 2"}, {data, "data 2"}}),
                     FileError);
        // The hook goes first, so that recovery runs without the fault, as a new process would.
        engine::SetWriteFaultForTesting({});
        // The next start.
        engine::RecoverWrites(journal, {data, map});
        EXPECT_EQ(ReadAll(data), c.landed ? "data 2" : "data 1");
        EXPECT_EQ(ReadAll(map), c.landed ? "map 2" : "map 1");
        EXPECT_EQ(folder.List(), (std::vector<std::string>{"Data.xml", "Map.xml"}));
    }

    TempFolder folder;
    const std::string data = folder / "Data.xml";
    // Without a fault, files that did not exist before are created, and the journal is gone when
    // the call returns, with no recovery needed.
    engine::WriteFilesTogether(folder / "progress.journal", {{data, "new"}, {folder / "Map.xml", "also"}});
    EXPECT_EQ(ReadAll(data), "new");
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"Data.xml", "Map.xml"}));
}

// What a killed process leaves: temporary files of the two saves, a ".next" without a journal.
// The start removes them and touches nothing else, whatever a journal names.
TEST(FileIO, RecoveryRemovesWhatKilledWritesLeftAndNothingElse) {
    TempFolder folder;
    const std::string data = folder.Write("Data.xml", "kept");
    folder.Write("Data.xml.tmp-4242-1", "torn");
    folder.Write("Map.xml.next", "never committed");
    folder.Write("progress.journal.tmp-4242-3", "torn journal");
    folder.Write("Data.xml.unreadable-20261222-184500", "the player's old save");
    folder.Write("other.txt.next", "not ours");
    const std::vector<std::string> done = engine::RecoverWrites(folder / "progress.journal", {data, folder / "Map.xml"});
    // Three removals: the temporary files of Data.xml and of the journal, and the ".next" of
    // Map.xml.
    EXPECT_EQ(done.size(), 3u);
    // The set-aside save stays although its name begins with Data.xml, and other.txt.next stays
    // because other.txt is not among the files passed in.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"Data.xml", "Data.xml.unreadable-20261222-184500",
                                                        "other.txt.next"}));
    EXPECT_EQ(ReadAll(data), "kept");

    folder.Write("progress.journal", "../../etc/passwd\nother.txt\n");
    // Names in the journal count only if they are in the list given here. The journal names
    // other.txt, yet its ".next" is not moved into place, and the journal itself is removed.
    engine::RecoverWrites(folder / "progress.journal", {data});
    EXPECT_EQ(ReadAll(folder / "other.txt.next"), "not ours");
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.journal"));
}

TEST(FileLock, OneHolderAtATimeAndFreedWithIt) {
    TempFolder folder;
    const std::string path = folder / "wingstorm.lock";
    {
        std::unique_ptr<engine::FileLock> first = engine::FileLock::TryAcquire(path);
        ASSERT_NE(first, nullptr);
        // This second try comes from the same process, so the lock must also hold between two
        // handles within one process.
        EXPECT_EQ(engine::FileLock::TryAcquire(path), nullptr) << "a second holder is refused at once";
    }
    EXPECT_NE(engine::FileLock::TryAcquire(path), nullptr);
    // A null result means that someone else holds the lock. Failing to create the lock file is a
    // different matter and throws.
    EXPECT_THROW(engine::FileLock::TryAcquire(folder / "missing/wingstorm.lock"), FileError);
}

}  // namespace
