// One game per save folder: a second game on the same save, plain or with --fresh, is refused
// while the first runs, and leaves its save alone. Real processes, real locks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/lib/App.h"
#include "app/lib/SaveFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so WaitForLine can poll a child's output
// before the child has created it.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save folder's files whose names start with "save.db".
std::vector<std::string> SaveFiles(const fs::path& folder) {
    // Files moved aside are listed too, since "save.db.old-..." also starts with "save.db";
    // comparing two listings therefore shows a move as well as an added file.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("save.db", 0) == 0) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the tests compare two listings with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the child is still running; an ended one stays waitable.
bool Running(pid_t child) {
    // With WNOHANG, waitid also returns 0 when the child has not ended, and then si_pid stays 0,
    // hence the zeroed info. WNOWAIT leaves the exit status for Finish or TearDown to collect.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Runs games as child processes on one save folder. A child's id stays in children_ from StartGame
// until Finish has reaped it, and TearDown kills whatever is left, so a failed assertion leaves no
// game running.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any fork, so that each child inherits it.
        setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("ho-save-folder-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // Only root_ is created here. A test that needs files in the save folder before a game
        // starts makes the folder itself.
        save_ = root_ / "save";
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The children must be gone before the folder is removed, or one could still be writing
        // into it.
        for (pid_t child : children_) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::remove_all(root_);
        engine::Log::UseStderr();
    }

    // Runs the game's command line in a child process, its stdout and stderr into files.
    pid_t StartGame(const std::string& name, std::vector<std::string> args) {
        // The output files sit beside the save folder, not in it, so they never appear in
        // SaveFiles. The name must differ between runs of one test, as a reused one is truncated.
        const fs::path out = root_ / (name + ".out"), err = root_ / (name + ".err");
        const pid_t child = ::fork();
        if (child != 0) {
            children_.push_back(child);
            return child;
        }
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Status 3 keeps a failed setup apart from the 0 and 1 the tests expect of the game. _exit
        // ends the child without running the exit handlers it copied from the test process.
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(3);
        // For {"--seconds", "1"} the child sees hidden-objects --save <root_>/save --seconds 1, an
        // argc of 5.
        args.insert(args.begin(), {"hidden-objects", "--save", save_.string()});
        // These pointers lead into the strings of args, so args must not change from here on. The
        // closing null is not counted in argc.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = app::Main(static_cast<int>(args.size()), argv.data());
        // _exit does not flush stdio, and output to a file is buffered; without this the last
        // lines, such as the summary, could be lost.
        std::fflush(nullptr);
        ::_exit(code);
    }

    // Waits for the child to end; its exit status, or -1 when it was killed or took a minute.
    int Finish(pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int status = 0;
        // waitpid gives 0 as long as the child runs. After a timeout the status is that of the
        // SIGKILL, so WIFEXITED is false and the result is -1.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The child is reaped and its id may be given to another process, so TearDown must no
        // longer signal it.
        std::erase(children_, child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Returns void because ASSERT_TRUE needs that; a failure there leaves this helper, not the
    // calling test.
    void WaitForLine(const std::string& name, const std::string& text, pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (ReadAll(root_ / (name + ".out")).find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(Running(child)) << name << " ended early: " << ReadAll(root_ / (name + ".err"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    fs::path root_, save_;
    std::vector<pid_t> children_;
};

TEST_F(SaveFolderTest, ASecondGameOnTheSameSaveIsRefusedWhileTheFirstRunsAndFreshMovesNothing) {
    // The first game plays in real time, long enough for the others to try.
    const pid_t first = StartGame("first", {"--real-time", "--seconds", "60"});
    // Once the map has started, the first game is well past opening its save, so the later games
    // meet a held folder rather than racing for it.
    WaitForLine("first", "map started: WORLDS", first);
    const auto filesWhilePlaying = SaveFiles(save_);
    // Makes sure the listing compared below is not empty, which would match another empty one.
    ASSERT_NE(filesWhilePlaying.end(), std::find(filesWhilePlaying.begin(), filesWhilePlaying.end(), "save.db"));

    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {{"plain", {"--seconds", "1"}}, {"fresh", {"--fresh", "--seconds", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = Finish(StartGame(c.name, c.args));
        const std::string err = ReadAll(root_ / (std::string(c.name) + ".err"));
        EXPECT_EQ(1, code) << err;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << "one line: " << err;
        EXPECT_NE(std::string::npos, err.find("another game (process " + std::to_string(first) + ") holds the save in \"" +
                                              save_.string() + "\""))
            << err;
        // A completed run prints a summary, as the last run of this test shows, so its absence
        // means that no game was played.
        EXPECT_EQ(std::string::npos, ReadAll(root_ / (std::string(c.name) + ".out")).find("summary:"));
        EXPECT_EQ(filesWhilePlaying, SaveFiles(save_)) << "nothing moved aside under the running game";
    }
    EXPECT_TRUE(Running(first)) << "the first game plays on";
    EXPECT_EQ(std::string::npos, ReadAll(root_ / "first.out").find("moved"));

    // Once the first game is gone, killed or not, the save is free again.
    ::kill(first, SIGKILL);
    // Waiting for the end matters as much as the kill: the lock goes only when the process is
    // really gone. The -1 confirms that it died by the signal and had not finished by itself.
    EXPECT_EQ(-1, Finish(first));
    const int code = Finish(StartGame("after", {"--seconds", "1"}));
    EXPECT_EQ(0, code) << ReadAll(root_ / "after.err");
    EXPECT_NE(std::string::npos, ReadAll(root_ / "after.out").find("summary:"));
}

// A save that a newer game wrote: the game will not start on it, says why, and moves nothing.
TEST_F(SaveFolderTest, ASaveOfANewerGameIsRefusedAndLeftWhereItIs) {
    // SQLite creates a missing database file but not a missing folder.
    fs::create_directories(save_);
    const fs::path file = save_ / "save.db";
    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(file));
    engine::Prefs::SetFloat("TotalItemCountWorlds", 120);
    // Closed so that the plain SQLite connection below has the file to itself.
    engine::Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "ALTER TABLE prefs ADD COLUMN since INTEGER; PRAGMA user_version=2;",
                                      nullptr, nullptr, nullptr));
    // Closed before the bytes are read, so that they are the finished file the games will find.
    sqlite3_close(db);
    const std::string before = ReadAll(file);
    const auto filesBefore = SaveFiles(save_);

    // The plain run must come first: it expects the newer save in place, and the --fresh run moves
    // it away.
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "with --fresh" : "plain");
        const std::string name = fresh ? "fresh" : "plain";
        std::vector<std::string> args = {"--seconds", "1"};
        if (fresh) args.push_back("--fresh");
        const int code = Finish(StartGame(name, args));
        const std::string err = ReadAll(root_ / (name + ".err"));
        if (fresh) {
            // --fresh asks for a new save: the newer one is moved aside, never deleted or changed.
            EXPECT_EQ(0, code) << err;
            EXPECT_NE(std::string::npos, ReadAll(root_ / (name + ".out")).find("moved the old save aside to "));
            continue;
        }
        EXPECT_EQ(1, code) << err;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << "one line: " << err;
        EXPECT_NE(std::string::npos, err.find("\"" + file.string() + "\" was made by a newer version of the game")) << err;
        EXPECT_EQ(before, ReadAll(file)) << "left as it is";
        EXPECT_EQ(filesBefore, SaveFiles(save_)) << "nothing moved aside or added";
    }
    bool keptAside = false;
    // Compares the whole contents, so a save that was upgraded or rewritten before the move would
    // fail here.
    for (const auto& e : fs::directory_iterator(save_))
        if (e.path().filename().string().rfind("save.db.old-", 0) == 0) keptAside = ReadAll(e.path()) == before;
    EXPECT_TRUE(keptAside) << "the newer save is kept, unchanged, beside the new one";
}

// Whether a lock could be taken on the file now, through an open file of its own.
bool Lockable(const fs::path& file) {
    // An flock lock belongs to the open file, not to the process, so this second open conflicts
    // even with a lock held by the test itself. Without O_CREAT a missing file gives false.
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the test; a lock gained here is
    // dropped by the close.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Take hands out shared handles to one lock. Those made inside the EXPECT_EQ lines die with their
// statements, so two remain, lock and again, and the file must stay locked until both are reset.
TEST_F(SaveFolderTest, TheHolderTakesTheFolderAgainAndTheLastHandleLetsItGo) {
    auto lock = app::SaveFolderLock::Take(save_);
    EXPECT_EQ(lock, app::SaveFolderLock::Take(save_)) << "the holder may take it again";
    EXPECT_EQ(lock, app::SaveFolderLock::Take(save_ / ".")) << "the same folder by another spelling";
    auto again = app::SaveFolderLock::Take(save_);
    const fs::path file = app::SaveFolderLock::FileIn(save_);
    EXPECT_EQ(std::to_string(::getpid()) + "\n", ReadAll(file)) << "the holder's id, for a refused game's message";
    EXPECT_FALSE(Lockable(file));
    lock.reset();
    EXPECT_FALSE(Lockable(file)) << "one handle is left";
    again.reset();
    EXPECT_TRUE(Lockable(file));
    EXPECT_NE(nullptr, app::SaveFolderLock::Take(save_)) << "taken anew";
}

} // namespace
