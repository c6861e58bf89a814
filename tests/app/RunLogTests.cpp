// Where a run's log goes: the file beside the save always, the terminal for errors or with --verbose.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/App.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

struct RunCase {
    const char* name;
    bool verbose;
};

// Run plays once and sorts the output into three strings: what the run printed, what reached
// stderr and what the log file holds. The test then checks which line went where.
class RunLog : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
        // The process id and the case name keep parallel runs and the two modes out of each
        // other's directory.
        save_ = fs::temp_directory_path() / ("ho-runlog-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(save_);
    }
    void TearDown() override {
        // The log's target is shared by the process, so it is put back for later tests.
        engine::Log::UseStderr();
        fs::remove_all(save_);
    }

    // One second of play on a save that cannot be opened, so the run logs an error too.
    int Run() {
        // A directory stands where the database file should be, so opening it fails. The call also
        // creates the save directory itself.
        fs::create_directories(save_ / "save.db");
        app::Options o;
        o.saveDir = save_;
        o.seconds = 1;
        o.verbose = GetParam().verbose;
        std::FILE* out = std::tmpfile();
        ::testing::internal::CaptureStderr();
        int code = app::RunWithLog(o, out);
        terminal_ = ::testing::internal::GetCapturedStderr();
        // The stream was just written to; it must be moved back to the start before it can be
        // read.
        std::rewind(out);
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) printed_ += buf;
        std::fclose(out);
        std::ifstream in(save_ / "hidden-objects.log");
        std::stringstream all;
        all << in.rdbuf();
        file_ = all.str();
        return code;
    }
    static bool Has(const std::string& text, const std::string& fragment) {
        return text.find(fragment) != std::string::npos;
    }

    fs::path save_;
    std::string printed_, terminal_, file_;
};

TEST_P(RunLog, TheFileHoldsEveryLineAndTheTerminalItsErrorsOrEverythingWhenVerbose) {
    // A save that cannot be opened is logged as an error, yet the run still ends with code 0.
    ASSERT_EQ(Run(), 0) << printed_ << terminal_;
    // The person's lines, and none of the log's.
    EXPECT_TRUE(Has(printed_, "entered the start scene")) << printed_;
    EXPECT_TRUE(Has(printed_, "summary:")) << printed_;
    EXPECT_TRUE(Has(printed_, (save_ / "hidden-objects.log").string())) << printed_;
    EXPECT_FALSE(Has(printed_, "[info]") || Has(printed_, "[warning]") || Has(printed_, "[error]")) << printed_;

    EXPECT_TRUE(Has(file_, " [info] event analytics started\n")) << file_;
    EXPECT_TRUE(Has(file_, " [warning] 1____session\n")) << file_;
    EXPECT_TRUE(Has(file_, " [error] ")) << file_;
    EXPECT_TRUE(Has(terminal_, "[error] ")) << terminal_;
    EXPECT_TRUE(Has(terminal_, "save.db")) << terminal_;
    // Comparing with `verbose` checks both ways: the line must be there in verbose mode and must
    // be missing in quiet mode.
    EXPECT_EQ(Has(terminal_, "[info] event analytics started\n"), GetParam().verbose) << terminal_;
    EXPECT_EQ(Has(terminal_, "[warning] 1____session\n"), GetParam().verbose) << terminal_;
}

INSTANTIATE_TEST_SUITE_P(Modes, RunLog, ::testing::Values(RunCase{"Quiet", false}, RunCase{"Verbose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
