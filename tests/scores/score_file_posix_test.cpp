// The score file on a system that can kill a process mid-save and limit the
// size of its files, has pipes, symbolic links, file owners and permission
// bits, and lets the current directory be removed.

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "score_file_support.h"

namespace {

using namespace score_file_test;

TEST_F(ScoreFileTest, SaveReplacesALinkInsteadOfWritingThroughIt) {
    WriteAll("victim", {1, 2, 3});
    fs::create_symlink("victim", ScoreFile);
    HighScoreTable = CustomTable();
    SaveHighScores();
    EXPECT_EQ(ReadAll("victim"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(fs::is_symlink(ScoreFile));
    EXPECT_EQ(fs::file_size(ScoreFile), 80u);
}

TEST_F(ScoreFileTest, SaveIntoAVanishedDirectoryFailsQuietly) {
    const fs::path here = fs::current_path();
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(here / "gone");
    HighScoreTable = CustomTable();
    SaveHighScores();  // nothing to write into, and no crash
    fs::current_path(here);
    EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(ScoreFileTest, SavePastTheFileSizeLimitFailsQuietlyAndLeavesTheOldTableWhole) {
    HighScoreTable = CustomTable();
    SaveHighScores();
    const Bytes old = ReadAll(ScoreFile);

    // The file size limit (ulimit -f) refuses every write past 40 bytes; by
    // default its signal would end the program in the middle of the save.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        HighScoreTable = DefaultHighScores;
        SaveHighScores();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the save was stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(ScoreFile), old);
    EXPECT_EQ(NamesBeside(), std::vector<std::string>{ScoreFile}) << "no temporary file stays";
}

// How a save meets the permissions of the file and its folder, as a user
// without special rights meets them: a child process that is not root
// (running as root, it becomes the unprivileged user "nobody").
struct PermissionCase {
    const char* what;
    mode_t folder;
    std::optional<mode_t> file;  // none: there is no score file yet
    bool saved;
};

constexpr mode_t Writable = 0777;
constexpr mode_t Closed = 0555;
constexpr mode_t WritableFile = 0666;
constexpr mode_t ReadOnlyFile = 0444;
constexpr mode_t WriteOnlyFile = 0222;
constexpr mode_t ClosedFile = 0000;
constexpr uid_t Nobody = 65534;

// Saves the custom table as an unprivileged user in `folder`; true when the
// child got that far and ended normally.
bool SaveAsAnOrdinaryUser(const fs::path& folder) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 ||
                               setuid(Nobody) != 0)) {
            _exit(2);
        }
        if (chdir(folder.c_str()) != 0) _exit(3);
        HighScoreTable = CustomTable();
        SaveHighScores();
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(ScoreFileTest, SaveAsAUserMeetsThePermissionsOfTheFileAndItsFolder) {
    // The digest is worked out here, where the test executable can surely be
    // read; the child inherits it.
    HighScoreTable = DefaultHighScores;
    SaveHighScores();
    const Bytes defaults = ReadAll(ScoreFile);
    fs::remove(ScoreFile);

    const PermissionCase cases[] = {
        {"a file and folder the user may write", Writable, WritableFile, true},
        {"a writable file in a folder the user may not write", Closed, WritableFile, true},
        {"a new file in a folder the user may write", Writable, std::nullopt, true},
        {"a read-only file in a writable folder", Writable, ReadOnlyFile, false},
        {"a read-only file in a closed folder", Closed, ReadOnlyFile, false},
        {"no file in a closed folder", Closed, std::nullopt, false},
        // The load could not read these, so their tables were never seen.
        {"a file the user may write but not read", Writable, WriteOnlyFile, false},
        {"a file the user may neither read nor write", Writable, ClosedFile, false},
    };
    int n = 0;
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = "case" + std::to_string(n++);
        const fs::path file = folder / ScoreFile;
        fs::create_directory(folder);
        if (c.file) {
            WriteAll(file.c_str(), defaults);
            ASSERT_EQ(chmod(file.c_str(), *c.file), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);

        ASSERT_TRUE(SaveAsAnOrdinaryUser(folder)) << "the child could not save";
        ASSERT_EQ(chmod(folder.c_str(), Writable), 0);

        if (c.saved) {
            ASSERT_TRUE(fs::exists(file));
            EXPECT_EQ(Decrypt(ReadAll(file.c_str())), TableBytes(CustomTable()));
        } else if (c.file) {
            EXPECT_EQ(ReadAll(file.c_str()), defaults) << "the file is not changed";
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        if (c.file) {
            EXPECT_EQ(ModeOf(file), *c.file) << "the file keeps its permissions";
        }
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path());
        EXPECT_LE(names.size(), 1u) << "nothing but the score file stays behind";
    }
}

TEST_F(ScoreFileTest, SaveKeepsThePermissionsTheFileHad) {
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0660}) {
        SCOPED_TRACE(mode);
        HighScoreTable = DefaultHighScores;
        SaveHighScores();
        ASSERT_EQ(chmod(ScoreFile, mode), 0);
        HighScoreTable = CustomTable();
        SaveHighScores();
        EXPECT_EQ(Decrypt(ReadAll(ScoreFile)), TableBytes(CustomTable())) << "saved";
        EXPECT_EQ(ModeOf(ScoreFile), mode);
        fs::remove(ScoreFile);
    }
}

// Runs `body` in a child process that ends when it returns, killed by an
// alarm should it wait for more than a few seconds; its wait status.
template <typename Body>
int StatusOfChild(Body body) {
    constexpr unsigned PatienceSeconds = 5;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        alarm(PatienceSeconds);
        body();
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

bool EndedNormally(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

TEST_F(ScoreFileTest, APipeOfThatNameIsNeitherReadNorWrittenNorReplaced) {
    struct NotAFileCase {
        const char* what;
        bool throughALink;
        bool tableWaiting;  // a table is in the pipe, its writer still there
    };
    const NotAFileCase cases[] = {
        {"a pipe", false, false},
        {"a link to a pipe", true, false},
        {"a pipe with a table waiting in it", false, true},
    };
    for (const NotAFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(mkfifo("pipe", 0644), 0);
        if (c.throughALink) {
            fs::create_symlink("pipe", ScoreFile);
        } else {
            fs::rename("pipe", ScoreFile);
        }
        int writer = -1;
        if (c.tableWaiting) {
            // Open for both reading and writing, a pipe's open does not wait.
            writer = open(ScoreFile, O_RDWR);
            ASSERT_GE(writer, 0);
            const Bytes table = Encrypt(TableBytes(CustomTable()));
            ASSERT_EQ(write(writer, table.data(), table.size()),
                      static_cast<ssize_t>(table.size()));
        }
        // With no writer at its other end, an open or a read of a pipe waits
        // for ever.
        const int loaded = StatusOfChild([] {
            LoadHighScores();
            if (!IsDefaultTable()) _exit(1);
        });
        EXPECT_TRUE(EndedNormally(loaded)) << "the load gave the defaults at once: " << loaded;
        const int saved = StatusOfChild([] {
            HighScoreTable = CustomTable();
            SaveHighScores();
        });
        EXPECT_TRUE(EndedNormally(saved)) << "the save ended at once: " << saved;
        if (writer >= 0) close(writer);
        EXPECT_EQ(fs::is_symlink(ScoreFile), c.throughALink);
        EXPECT_TRUE(fs::is_fifo(ScoreFile)) << "the pipe is still there";
        const std::vector<std::string> expected =
            c.throughALink ? std::vector<std::string>{ScoreFile, "pipe"}
                           : std::vector<std::string>{ScoreFile};
        EXPECT_EQ(NamesBeside(), expected) << "nothing else stays behind";
        fs::remove(ScoreFile);
        fs::remove("pipe");
    }
}

TEST_F(ScoreFileTest, RootReplacesAProtectedFileAsWritingItInPlaceWould) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may read and write any file";
    for (const mode_t mode : {ReadOnlyFile, WriteOnlyFile, ClosedFile}) {
        SCOPED_TRACE(mode);
        HighScoreTable = DefaultHighScores;
        SaveHighScores();
        ASSERT_EQ(chmod(ScoreFile, mode), 0);
        LoadHighScores();  // root reads it too
        HighScoreTable = CustomTable();
        SaveHighScores();
        EXPECT_EQ(Decrypt(ReadAll(ScoreFile)), TableBytes(CustomTable()));
        EXPECT_EQ(ModeOf(ScoreFile), mode);
        fs::remove(ScoreFile);
    }
}

// Makes a file of `bytes` bytes last changed `age` ago.
void MakeFileOfAge(const std::string& name, std::size_t bytes, std::chrono::seconds age) {
    WriteAll(name.c_str(), Bytes(bytes, 0x5A));
    const timeval when{time(nullptr) - static_cast<time_t>(age.count()), 0};
    const timeval times[2] = {when, when};
    ASSERT_EQ(utimes(name.c_str(), times), 0);
}

TEST_F(ScoreFileTest, SaveRemovesOnlyTheLeftoversOfKilledSaves) {
    using std::chrono::seconds;
    constexpr seconds Old{600};
    constexpr seconds Fresh{5};
    struct BesideCase {
        const char* name;
        std::size_t bytes;
        seconds age;
        bool nobodys;  // belongs to another user
        bool removed;
    };
    const BesideCase cases[] = {
        {"astscore.dat.4711.new", 80, Old, false, true},       // an earlier version's save
        {"astscore.dat.k3Yq9Z.new", 0, Old, false, true},      // killed before it wrote
        {"astscore.dat.Ab12Cd.new", 40, Old, false, true},     // killed while writing
        {"astscore.dat.Xy34Zw.new", 80, Fresh, false, false},  // maybe a save going on now
        {"astscore.dat.Pq56Rs.new", 80, Old, true, false},     // another user's
        {"astscore.dat.Lm78No.new", 81, Old, false, false},    // more than a save writes
        {"astscore.dat.my-copy.new", 80, Old, false, false},
        {"astscore.dat.new", 80, Old, false, false},
        {"astscore.dat.4711.new.txt", 80, Old, false, false},
        {"other.dat.4711.new", 80, Old, false, false},
    };
    const bool root = geteuid() == 0;
    for (const BesideCase& c : cases) {
        if (c.nobodys && !root) continue;  // only root can give a file away
        MakeFileOfAge(c.name, c.bytes, c.age);
        if (c.nobodys) {
            ASSERT_EQ(chown(c.name, Nobody, Nobody), 0);
        }
    }
    // A link of that name, old and small, is not a save's file either.
    fs::create_symlink("elsewhere", "astscore.dat.4712.new");
    const timeval old{time(nullptr) - static_cast<time_t>(Old.count()), 0};
    const timeval linkTimes[2] = {old, old};
    ASSERT_EQ(lutimes("astscore.dat.4712.new", linkTimes), 0);
    HighScoreTable = CustomTable();
    SaveHighScores();
    for (const BesideCase& c : cases) {
        if (c.nobodys && !root) continue;
        EXPECT_NE(fs::exists(c.name), c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink("astscore.dat.4712.new")) << "a link is never removed";
    EXPECT_EQ(Decrypt(ReadAll(ScoreFile)), TableBytes(CustomTable())) << "saved";
}

TEST_F(ScoreFileTest, SavesKilledAtAnyMomentLeaveATableThatLoads) {
    // Two tables the saves take turns with; the file holds one of them from
    // the start.
    HighScores second = CustomTable();
    second[0].score = 7777;
    const Bytes first = TableBytes(CustomTable());
    HighScoreTable = CustomTable();
    SaveHighScores();

    constexpr int Kills = 150;
    constexpr int LongestWaitMicroseconds = 20000;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> wait(0, LongestWaitMicroseconds);
    int killedMidSave = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const std::size_t namesBefore = NamesBeside().size();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool turn = false;; turn = !turn) {
                HighScoreTable = turn ? second : CustomTable();
                SaveHighScores();
            }
        }
        usleep(static_cast<useconds_t>(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killedMidSave += NamesBeside().size() > namesBefore;
        HighScoreTable = {};
        LoadHighScores();
        const Bytes loaded = TableBytes(HighScoreTable);
        ASSERT_TRUE(loaded == first || loaded == TableBytes(second))
            << "after kill " << kill << " the file loads as another table";
    }
    std::cout << killedMidSave << " of " << Kills << " kills left a save's file behind\n";
    EXPECT_GT(killedMidSave, 0) << "no kill came between a save's first step and its move";

    // What the killed saves left is theirs alone: once it is old, the next
    // save removes all of it.
    for (const std::string& name : NamesBeside()) {
        if (name != ScoreFile) MakeFileOfAge(name, fs::file_size(name), std::chrono::seconds(600));
    }
    SaveHighScores();
    EXPECT_EQ(NamesBeside(), std::vector<std::string>{ScoreFile});
}

}  // namespace
