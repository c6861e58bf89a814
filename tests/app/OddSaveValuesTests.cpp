// The main job on a save holding values no normal play writes: a count that is not a number,
// a session counter at its limit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

#include "app/lib/MainJob.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(OddSaveValuesTest, NanCountAndSessionAtTheLimitPlayOnWithSaneNumbers) {
    setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
    // The process id keeps test processes running at the same time out of each other's folder; a
    // folder left under the same id is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("ho-odd-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log::SetSink(nullptr);
    engine::Log::StartCapture();

    // The odd values are written through the global store, which is closed again before the job
    // runs on the same folder.
    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir / "save.db"));
    engine::Prefs::SetFloat("TotalItemCountWorlds", std::numeric_limits<float>::quiet_NaN());
    engine::Prefs::SetInt("session", INT_MAX);
    engine::Prefs::Close();

    app::Options options;
    options.saveDir = dir;
    options.seconds = 12;
    std::FILE* out = std::tmpfile();
    const auto result = app::RunMainJob(options, out);
    // The stream was just written, so it must be rewound before reading. Lines longer than the
    // buffer arrive in pieces and are joined again.
    std::rewind(out);
    std::string printed;
    char line[512];
    while (std::fgets(line, sizeof line, out)) printed += line;
    std::fclose(out);

    EXPECT_EQ(0, result.exitCode) << printed;
    EXPECT_GE(result.progress.found, 0) << printed;
    EXPECT_LE(result.progress.found, result.progress.total) << printed;
    // One more than INT_MAX typically wraps to this number, so finding it in the output would mean
    // the session count ran over.
    EXPECT_EQ(std::string::npos, printed.find("-2147483648")) << printed;
    EXPECT_TRUE(engine::Log::Contains("\"TotalItemCountWorlds\" holds NaN"));

    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir / "save.db"));
    EXPECT_EQ(INT_MAX, engine::Prefs::GetInt("session")) << "the session count stays at its limit";
    // NaN equals nothing, itself included, so the comparison below also fails if the stored NaN
    // survived. The fallback of -1 cannot match a found count that is zero or more.
    const float count = engine::Prefs::GetFloat("TotalItemCountWorlds", -1);
    EXPECT_EQ(static_cast<float>(result.progress.found), count) << "the count starts again from nothing";
    engine::Prefs::Close();

    engine::Log::StopCapture();
    engine::Log::UseStderr();
    fs::remove_all(dir);
}

} // namespace
