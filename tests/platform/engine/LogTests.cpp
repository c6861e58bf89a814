// The log file: what reaches it and the terminal, its size limit, lines from many threads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

namespace {

// Reads the file afresh on each call. A file that cannot be opened gives an empty list, so callers
// check the number of lines before they index.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts a line break after every line, so a missing break at the end of the file does not show
// here.
std::string Text(const fs::path& file) {
    std::string all;
    for (const auto& line : Lines(file)) all += line + "\n";
    return all;
}

// A folder of its own per test; the log goes back to stderr afterwards.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/': one folder, not a folder in a folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("ho-log-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same id and test name may have left; old lines would
        // spoil the counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The log is shared by the whole process, so it has to let go of the file before the
        // folder is removed, and the next test starts on stderr.
        Log::UseStderr();
        fs::remove_all(dir_);
    }
    fs::path file() const { return dir_ / "game.log"; }
    fs::path previous() const { return dir_ / "game.log.1"; }

    fs::path dir_;
};

struct TerminalCase {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    LogLevel stderrFrom;
    bool info, warning, error; // on stderr
};

class LogTerminal : public LogFileTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(LogTerminal, EveryLineGoesToTheFileAndOnlyThoseFromTheLevelUpToStderr) {
    const auto& c = GetParam();
    Log::UseFile(file(), c.stderrFrom);
    ::testing::internal::CaptureStderr();
    Log::Info("the map is ready");
    Log::Warning("analytics: event \"item_found\" has no parameters");
    Log::Error("saving progress failed");
    std::string terminal = ::testing::internal::GetCapturedStderr();

    // Comparing the result of the search with the flag checks both ways: the line must be there
    // when expected and absent when not.
    EXPECT_EQ(terminal.find("[info] the map is ready\n") != std::string::npos, c.info) << terminal;
    EXPECT_EQ(terminal.find("[warning] analytics: event \"item_found\" has no parameters\n") != std::string::npos,
              c.warning)
        << terminal;
    EXPECT_EQ(terminal.find("[error] saving progress failed\n") != std::string::npos, c.error) << terminal;

    auto lines = Lines(file());
    // The file gets all three lines in every case, whatever the level for the terminal. The
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 3u) << Text(file());
    // A time of day, then the line as the terminal prints it.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // Strictly longer than the tail, so a line with nothing in front of it, which would lack
        // the time, does not pass.
        return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(lines[0], " [info] the map is ready")) << lines[0];
    EXPECT_TRUE(endsWith(lines[1], " [warning] analytics: event \"item_found\" has no parameters")) << lines[1];
    EXPECT_TRUE(endsWith(lines[2], " [error] saving progress failed")) << lines[2];
}

INSTANTIATE_TEST_SUITE_P(Levels, LogTerminal,
                         ::testing::Values(TerminalCase{"Everything", LogLevel::Info, true, true, true},
                                           TerminalCase{"WarningsAndErrors", LogLevel::Warning, false, true, true},
                                           TerminalCase{"ErrorsOnly", LogLevel::Error, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogFileTest, PastItsLimitTheFileBecomesThePreviousOneAndOnlyOneIsKept) {
    constexpr std::uintmax_t kLimit = 400;
    Log::UseFile(file(), LogLevel::Error, kLimit);
    // At that length eight lines fit into 400 bytes, so 60 lines turn the file about seven times.
    constexpr int kCount = 60; // about 45 bytes a line: several turns of the file
    for (int i = 0; i < kCount; ++i) Log::Info("line " + std::to_string(i));

    ASSERT_TRUE(fs::exists(previous()));
    EXPECT_FALSE(fs::exists(dir_ / "game.log.2"));
    // Holding the limit exactly means that the file turns before a line that would pass it, not
    // after.
    EXPECT_LE(fs::file_size(file()), kLimit);
    EXPECT_LE(fs::file_size(previous()), kLimit);
    // The two files hold the latest lines in order, up to the last one written.
    auto lines = Lines(previous());
    auto current = Lines(file());
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_FALSE(current.empty());
    // Fewer lines than were written: the older ones went with the files that were replaced.
    ASSERT_LT(lines.size(), std::size_t{kCount});
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // With 15 lines left, the first must be 60 - 15 + 0 = 45 and the last 59. The check above
        // keeps this unsigned subtraction from wrapping.
        std::string expected = " [info] line " + std::to_string(kCount - lines.size() + k);
        EXPECT_NE(lines[k].find(expected), std::string::npos) << k << ": " << lines[k];
    }
}

TEST_F(LogFileTest, ALaterRunAppendsAndTurnsAFileAlreadyPastTheLimit) {
    Log::UseFile(file(), LogLevel::Error, 1000);
    Log::Info("first run");
    // Opening the same path again stands for a later run: the file is still under its limit and
    // must be continued, not emptied.
    Log::UseFile(file(), LogLevel::Error, 1000);
    Log::Info("second run");
    auto text = Text(file());
    EXPECT_NE(text.find("first run"), std::string::npos) << text;
    EXPECT_NE(text.find("second run"), std::string::npos) << text;

    Log::UseFile(file(), LogLevel::Error, 20); // both lines are already past it
    // The turn comes with this write, and the old text moves over unchanged. The new line with its
    // time is itself longer than 20 bytes and is still written whole.
    Log::Info("third run");
    EXPECT_EQ(Text(previous()), text);
    auto now = Lines(file());
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0].find("third run"), std::string::npos);
}

TEST_F(LogFileTest, LinesFromManyThreadsStayWholeWhileTheFileTurns) {
    constexpr std::uintmax_t kLimit = 8 * 1024;
    Log::UseFile(file(), LogLevel::Error, kLimit);
    constexpr int kThreads = 4, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Warning("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The files may be read only after the workers have finished; this also makes the line below
    // the last one written.
    for (auto& th : threads) th.join();
    Log::Warning("worker 0 line 1000"); // after every worker: the last line of the file

    ASSERT_TRUE(fs::exists(previous()));
    EXPECT_LE(fs::file_size(file()), kLimit);
    EXPECT_LE(fs::file_size(previous()), kLimit);
    std::vector<int> next(kThreads, -1); // each worker's lines whole and in its own order
    // The previous file holds the older lines, so it has to be read first for the order check to
    // hold.
    for (const auto& f : {previous(), file()})
        for (const auto& line : Lines(f)) {
            int t = -1, i = -1;
            auto at = line.find(" [warning] worker ");
            ASSERT_NE(at, std::string::npos) << line;
            // Both numbers must be read; a line torn or mixed with another fails here or in the
            // search above.
            ASSERT_EQ(std::sscanf(line.c_str() + at, " [warning] worker %d line %d", &t, &i), 2) << line;
            ASSERT_TRUE(t >= 0 && t < kThreads) << line;
            EXPECT_GT(i, next[t]) << line;
            next[t] = i;
        }
    EXPECT_EQ(next[0], 1000);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsNamedAndTheLogKeepsItsSink) {
    // The parent folder does not exist, so the file cannot be opened; the log does not create
    // folders on the way.
    fs::path bad = dir_ / "missing-folder" / "game.log";
    try {
        Log::UseFile(bad, LogLevel::Error);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
    ::testing::internal::CaptureStderr();
    // The failed call must leave the earlier sink, stderr, in place. The exact comparison also
    // shows that terminal lines carry no time.
    Log::Info("still here");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] still here\n");
}

} // namespace
