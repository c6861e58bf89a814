// The main job on a disk that fills up: it says so once, plays on, saves what waited once there
// is room, and at the end still prints its summary and says what could not be saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/lib/App.h"
#include "app/lib/MainJob.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FullDiskVfs.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("ho-full-disk-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        engine::Log::SetSink(nullptr);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Log::UseStderr();
        fs::remove_all(dir_);
    }

    // Plays `seconds` of the job on the save in dir_; the lines it printed go to printed_.
    app::JobResult Play(double seconds) {
        app::Options options;
        options.saveDir = dir_;
        options.seconds = seconds;
        std::FILE* out = std::tmpfile();
        const auto result = app::RunMainJob(options, out);
        std::rewind(out);
        printed_.clear();
        char line[512];
        while (std::fgets(line, sizeof line, out)) printed_ += line;
        std::fclose(out);
        return result;
    }

    std::size_t ErrorLines(const std::string& fragment) {
        std::size_t n = 0;
        for (const auto& line : engine::Log::Captured())
            if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // The found count the save holds for WORLDS.
    float SavedCount() {
        engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir_ / "save.db"));
        const float count = engine::Prefs::GetFloat("TotalItemCountWorlds", -1);
        engine::Prefs::Close();
        return count;
    }

    fs::path dir_;
    std::string printed_;
};

TEST_F(FullDiskTest, TheDiskFillsUpForAWhileTheGameSaysItOncePlaysOnAndLosesNothing) {
    testing_support::FullDiskVfs disk;
    // Full from a little into the first map, for eight tries (a minute and a half of waits).
    disk.failFrom = 200;
    disk.failUntil = 208;
    const auto result = Play(300);
    EXPECT_EQ(0, result.exitCode) << printed_;
    EXPECT_EQ(8, disk.failed.load()) << "the disk was full for a while";
    EXPECT_EQ(0, result.progress.mapsFinished) << "still on the first map";
    EXPECT_EQ(1u, ErrorLines("disk full")) << "said once";
    EXPECT_EQ(1u, ErrorLines("")) << "and nothing else";
    EXPECT_TRUE(engine::Log::Contains("progress saved again after ")) << printed_;
    EXPECT_EQ(1u, Count(printed_, "summary:")) << printed_;
    EXPECT_EQ(0u, Count(printed_, "not saved")) << printed_;
    EXPECT_GT(result.progress.found, 20) << printed_;
    EXPECT_EQ(static_cast<float>(result.progress.found), SavedCount()) << "everything found is in the save";
}

TEST_F(FullDiskTest, TheDiskStaysFullTheSummaryStillComesAndTheEndSaysWhatWasNotSaved) {
    testing_support::FullDiskVfs disk;
    disk.failFrom = 200;
    const auto result = Play(120);
    EXPECT_EQ(1, result.exitCode) << "progress was lost: " << printed_;
    EXPECT_EQ(1u, ErrorLines("disk full")) << "said once";
    EXPECT_EQ(1u, Count(printed_, "summary:")) << printed_;
    ASSERT_EQ(1u, Count(printed_, "\nnot saved: ")) << printed_;
    const std::string notSaved = printed_.substr(printed_.find("\nnot saved: ") + 1);
    const std::string line = notSaved.substr(0, notSaved.find('\n'));
    EXPECT_NE(std::string::npos, line.find(" changes (\"")) << line;
    EXPECT_NE(std::string::npos, line.find(" more): save file \"")) << line;
    EXPECT_NE(std::string::npos, line.find("disk full")) << line;
    EXPECT_LT(printed_.find("\nnot saved: "), printed_.find("summary:")) << "said before the summary";

    disk.failFrom = LONG_MAX; // room again: the save holds what was saved before the disk filled
    const float saved = SavedCount();
    EXPECT_GE(saved, 0.0f);
    EXPECT_LT(saved, static_cast<float>(result.progress.found));
}

// A real full disk: a small file system of its own in a child process (a mount namespace of its
// own), filled before the game starts. Skipped where this machine allows no such mount.
TEST_F(FullDiskTest, NoRoomAtAllAtTheStartSaysDiskFull) {
    fs::create_directories(dir_);
    const fs::path mountPoint = dir_ / "disk", err = dir_ / "stderr.txt";
    fs::create_directories(mountPoint);
    constexpr int kCannotMount = 77;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ns = ::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (!ns || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(kCannotMount);
        {
            std::ofstream fill(mountPoint / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 1000 && fill.write(block.data(), block.size()); ++i) fill.flush();
        }
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errFd < 0 || ::dup2(errFd, 2) < 0) ::_exit(3);
        engine::Log::StopCapture();
        engine::Log::UseStderr();
        app::Options options;
        options.saveDir = mountPoint / "save";
        options.seconds = 1;
        std::FILE* out = std::fopen("/dev/null", "w");
        const int code = app::RunWithLog(options, out);
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no small file system of our own can be mounted here";
    const std::string said = ReadAll(err);
    EXPECT_EQ(1, WEXITSTATUS(status)) << said;
    EXPECT_NE(std::string::npos, said.find("disk full")) << said;
    EXPECT_EQ(std::string::npos, said.find("disk I/O error")) << said;
    EXPECT_EQ(1u, Count(said, "\n")) << "one line: " << said;
}

} // namespace
