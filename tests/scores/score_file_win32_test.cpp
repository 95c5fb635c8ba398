// The score file's save on Windows: the read-only attribute, and what killed
// saves left beside the file.

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "score_file_support.h"

namespace {

using namespace score_file_test;

// Saving the defaults first gives a file to mark read-only. A later save of a different table must
// leave that file's bytes and its attribute as they were.
TEST_F(ScoreFileTest, AReadOnlyFileKeepsItsBytesAndItsAttribute) {
    HighScoreTable = DefaultHighScores;
    SaveHighScores();
    const Bytes before = ReadAll(ScoreFile);
    ASSERT_TRUE(SetFileAttributesA(ScoreFile, FILE_ATTRIBUTE_READONLY));
    HighScoreTable = CustomTable();
    SaveHighScores();
    EXPECT_EQ(ReadAll(ScoreFile), before);
    EXPECT_NE(GetFileAttributesA(ScoreFile) & FILE_ATTRIBUTE_READONLY, 0u);
    // NamesBeside lists the whole directory, so a list of just the score file shows that the
    // failed save left no temporary file behind.
    EXPECT_EQ(NamesBeside(), std::vector<std::string>{ScoreFile});
    // The attribute is cleared because Windows refuses to delete a read-only file.
    SetFileAttributesA(ScoreFile, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ScoreFileTest, SaveRemovesOnlyTheLeftoversOfKilledSaves) {
    using namespace std::chrono_literals;
    // Each case is a file placed beside the score file, with its size, its age, and whether one
    // save must remove it. Only the two old files named with a part between "astscore.dat." and
    // ".new" and holding at most 80 bytes are expected to go.
    struct BesideCase {
        const char* name;
        std::size_t bytes;
        fs::file_time_type::duration age;
        bool removed;
    };
    const BesideCase cases[] = {
        {"astscore.dat.4711.new", 80, 10min, true},
        {"astscore.dat.4711n3.new", 0, 10min, true},
        {"astscore.dat.4712.new", 80, 5s, false},     // maybe a save going on now
        {"astscore.dat.4713.new", 81, 10min, false},  // more than a save writes
        {"astscore.dat.my-copy.new", 80, 10min, false},
        {"astscore.dat.4711.new.txt", 80, 10min, false},
    };
    for (const BesideCase& c : cases) {
        WriteAll(c.name, Bytes(c.bytes, 0x5A));
        // The write time is set back by the case's age, so "10min" makes the file ten minutes old
        // when the save runs.
        fs::last_write_time(c.name, fs::file_time_type::clock::now() - c.age);
    }
    HighScoreTable = CustomTable();
    SaveHighScores();
    // A removed file must be gone and a kept file must still exist; comparing existence against
    // the verdict checks both in one line.
    for (const BesideCase& c : cases) EXPECT_NE(fs::exists(c.name), c.removed) << c.name;
    EXPECT_EQ(Decrypt(ReadAll(ScoreFile)), TableBytes(CustomTable())) << "saved";
}

}  // namespace
