/*
 * Checks how command-line words become an Options value. ParseOptions fills the object it is given
 * and returns an error message only on failure, so EXPECT_FALSE on its result means the words were
 * accepted. Each accepted case starts from a new Options, which keeps defaults apart from parsed
 * values.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/lib/Options.h"

using app::Options;
using app::ModeScene;
using app::ParseOptions;
using app::Usage;

TEST(AppOptions, ParsesTheSaveFolderFreshFlagPlayTimeAndVerbose) {
    Options o;
    EXPECT_FALSE(ParseOptions({"--save", "/tmp/x", "--fresh", "--seconds", "12.5", "--verbose"}, o));
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_TRUE(o.fresh);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(app::LogFileIn(o.saveDir), "/tmp/x/hidden-objects.log");
    Options d;
    // No words at all is valid input and leaves the defaults, including the default save folder.
    EXPECT_FALSE(ParseOptions({}, d));
    EXPECT_EQ(d.saveDir, app::DefaultSaveDir());
    EXPECT_FALSE(d.fresh);
    EXPECT_FALSE(d.verbose);
}

// Covers missing, empty, malformed and negative values and unknown names. In the last row both
// options are valid alone, but a mode and a scene may not be given together.
TEST(AppOptions, RejectsBadInputWithAMessage) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--save"}, {"--save", ""}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seconds"}, {"--bogus"},
             {"--verbose=1"}, {"--scene"}, {"--scene", "x"}, {"--scene", "-1"}, {"--scene", "2.5"}, {"--mode"},
             {"--mode", "pair"}, {"--mode", ""}, {"--mode", "timer", "--scene", "3"}}) {
        Options o;
        auto err = ParseOptions(args, o);
        ASSERT_TRUE(err.has_value()) << args[0];
        EXPECT_FALSE(err->empty());
    }
}

TEST(AppOptions, SceneTakesAWholeNumberAndIsAbsentByDefault) {
    Options o;
    EXPECT_FALSE(ParseOptions({"--scene", "20"}, o));
    EXPECT_EQ(o.scene, 20);
    Options d;
    EXPECT_FALSE(ParseOptions({}, d));
    EXPECT_FALSE(d.scene.has_value());
}

TEST(AppOptions, ModeNamesOneOfTheThreeModeScenesAndTheChainIsTheDefault) {
    for (auto [name, scene] : {std::pair{"pairs", 20}, {"find-case", 21}, {"timer", 22}}) {
        Options o;
        EXPECT_FALSE(ParseOptions({"--mode", name}, o)) << name;
        EXPECT_EQ(o.mode, name);
        EXPECT_EQ(ModeScene(o.mode), scene);
    }
    // Without the option the mode is an empty string, not one of the three names.
    Options d;
    EXPECT_FALSE(ParseOptions({}, d));
    EXPECT_TRUE(d.mode.empty());
    EXPECT_NE(std::string(Usage()).find("--mode M"), std::string::npos);
}
