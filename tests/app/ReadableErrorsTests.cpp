// Errors a person reads on the terminal: one line per fault, with bad values quoted short and
// harmless, the rest of a long report in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Helpers/ContentCheck.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TypeRegistry.h"

namespace {

std::size_t LinesAt(engine::LogLevel level) {
    const auto lines = engine::Log::Captured();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.level == level; }));
}

TEST(ReadableErrorsTest, AScenePastTheContentCheckWithManyProblemsShowsTheFirstAndLogsThemAll) {
    engine::Log::SetSink(nullptr);
    engine::Log::StartCapture();
    {
        engine::Engine e;
        // Three list entries without a rect transform: three problems.
        for (const char* name : {"first", "second", "third"}) e.CreateObject(name)->AddComponent<game::TargetUI>();
        try {
            game::RequireSoundContent(e, "scene3.json");
            ADD_FAILURE() << "expected a content error";
        } catch (const engine::SceneFileError& error) {
            const std::string what = error.what();
            EXPECT_EQ(0u, what.rfind("scene3.json: the content check fails: list entry ", 0)) << what;
            EXPECT_NE(std::string::npos, what.find("first")) << what;
            EXPECT_NE(std::string::npos, what.find("(and 2 more problems, in the log)")) << what;
        }
    }
    EXPECT_EQ(0u, LinesAt(engine::LogLevel::Error)) << "the terminal gets the error once, from whoever catches it";
    EXPECT_EQ(3u, LinesAt(engine::LogLevel::Warning)) << "every problem is in the log";
    engine::Log::StopCapture();
    engine::Log::UseStderr();
}

} // namespace
