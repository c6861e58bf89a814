// Errors a person reads on the terminal: one line per fault, with bad values quoted short and
// harmless, the rest of a long report in the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/lib/App.h"
#include "core/UI/TargetUI.h"
#include "game/ContentCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// Counts captured log lines of one level. The list is fetched once into a local, so that begin and
// end belong to the same container. Capture must have been started before the lines were logged.
std::size_t LinesAt(engine::LogLevel level) {
    const auto lines = engine::Log::Captured();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.level == level; }));
}

TEST(ReadableErrorsTest, AScenePastTheContentCheckWithManyProblemsShowsTheFirstAndLogsThemAll) {
    engine::Log::SetSink(nullptr);
    engine::Log::StartCapture();
    {
        // The engine lives in its own block, so it is destroyed before the log lines are counted
        // and the log is set back.
        engine::Engine e;
        // Three list entries without a rect transform: three problems.
        for (const char* name : {"first", "second", "third"}) e.CreateObject(name)->AddComponent<game::TargetUI>();
        try {
            game::RequireSoundContent(e, "scene3.json");
            ADD_FAILURE() << "expected a content error";
        } catch (const engine::SceneFileError& error) {
            const std::string what = error.what();
            // rfind with position 0 matches only at the start, so this checks the prefix of the
            // message.
            EXPECT_EQ(0u, what.rfind("scene3.json: the content check fails: list entry ", 0)) << what;
            EXPECT_NE(std::string::npos, what.find("first")) << what;
            // Three problems were made: the first is spelled out and the other two are only
            // counted.
            EXPECT_NE(std::string::npos, what.find("(and 2 more problems, in the log)")) << what;
        }
    }
    EXPECT_EQ(0u, LinesAt(engine::LogLevel::Error)) << "the terminal gets the error once, from whoever catches it";
    EXPECT_EQ(3u, LinesAt(engine::LogLevel::Warning)) << "every problem is in the log";
    engine::Log::StopCapture();
    engine::Log::UseStderr();
}

// A level record the game refuses, whichever check finds it: the one line on the terminal
// names the record's own file.
TEST(ReadableErrorsTest, ARefusedLevelRecordIsNamedByItsOwnFile) {
    // One way to spoil the record: the field to overwrite, its new value, and a piece of text the
    // terminal line must contain.
    struct Case {
        const char* name;
        const char* field;
        nlohmann::json value;
        const char* says;
    };
    const Case cases[] = {
        {"its own load check", "areaItemNumbers", {1, 2, 300}, "areaItemNumbers[2] is 300"},
        {"a field it cannot read", "levelType", "NOPE\n[error] forged", "unknown enum value \"NOPE\\n[error] forged\""},
        {"the map's content check", "TotalItemCountOnScene", 999, "the level record counts 999 items, the scene has 238"},
        {"the chain's check of the records", "levelType", "VILLAGE",
         "the record is for scene 2, its map \"WORLDS\" is played on scene 1"},
    };
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path root = fs::temp_directory_path() / ("ho-readable-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy of the shipped data, so only one field is wrong at a
        // time and no save is carried over.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(testing_support::ShippedDataDir(), root / "data", fs::copy_options::recursive);
        const fs::path record = root / "data" / "LevelDatas" / "Worlds.json";
        nlohmann::json fields;
        // Both file streams are temporaries that close at the end of their statement, so the
        // changed record is fully written before the game reads it.
        std::ifstream(record) >> fields;
        fields[c.field] = c.value;
        std::ofstream(record) << fields.dump();
        setenv("HO_DATA_DIR", (root / "data").c_str(), 1);

        app::Options options;
        options.saveDir = root / "save";
        // Bounds the run if a record were accepted after all; the exit code check would then
        // report it.
        options.seconds = 30;
        std::FILE* out = std::tmpfile();
        ::testing::internal::CaptureStderr();
        const int code = app::RunWithLog(options, out);
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        std::fclose(out);
        EXPECT_EQ(1, code) << terminal;
        // Exactly one newline is allowed. The value "NOPE\n[error] forged" would add a second one
        // if it were printed raw, so it has to appear with its newline escaped.
        EXPECT_EQ(1, std::count(terminal.begin(), terminal.end(), '\n')) << "one line: " << terminal;
        EXPECT_NE(std::string::npos, terminal.find(c.says)) << terminal;
        EXPECT_NE(std::string::npos, terminal.find(record.string())) << "names the record's file: " << terminal;
    }
    // The environment and the log belong to the whole process, so both are set back for the tests
    // that run later.
    setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
    engine::Log::UseStderr();
    fs::remove_all(root);
}

} // namespace
