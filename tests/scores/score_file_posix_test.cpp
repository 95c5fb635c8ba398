// The score file's save on a system that can stop a process mid-write, has
// symbolic links and permission bits, and lets the current directory be
// removed.

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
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

TEST_F(ScoreFileTest, SaveCrashedMidwayLeavesTheOldTableWhole) {
    HighScoreTable = CustomTable();
    SaveHighScores();
    const Bytes old = ReadAll(ScoreFile);

    // A save that the system stops in the middle of writing: the file size
    // limit kills the process at its first write past 40 bytes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        HighScoreTable = DefaultHighScores;
        SaveHighScores();
        _exit(0);  // not reached when the write is stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was stopped by the limit";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadAll(ScoreFile), old);
    LoadHighScores();
    EXPECT_EQ(TableBytes(HighScoreTable), TableBytes(CustomTable()));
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

}  // namespace
