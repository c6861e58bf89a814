// Values from files and the save in messages: short, on one line, and never a terminal command.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TypeRegistry.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

TEST(MessageQuotingTest, ValuesAreQuotedShortWithControlCharactersEscaped) {
    struct Case {
        const char* name;
        // A std::string with its own length, not a char pointer, because one case has a zero byte
        // in the middle.
        std::string text;
        std::string quoted;
    };
    const std::string sixty(60, 'a');
    // The cut counts characters while the note gives bytes. In the last case 59 letters and four
    // two-byte ones make 63 characters and 67 bytes; 60 characters are kept, so the text ends
    // after the first Cyrillic letter and no character is split.
    const Case cases[] = {
        {"plain", "Hidden Key", "\"Hidden Key\""},
        {"empty", "", "\"\""},
        {"quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"backslashes as paths write them", "A/B\\/C", "\"A/B\\/C\""},
        {"line breaks and tabs", "a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"a forged second line", "x\n[error] all progress lost", "\"x\\n[error] all progress lost\""},
        {"terminal colours", "\x1b[31mred\x1b[0m", "\"\\x1b[31mred\\x1b[0m\""},
        {"nul and delete", std::string("a\0b\x7f", 4), "\"a\\x00b\\x7f\""},
        {"UTF-8 kept", "ключ 🎉", "\"ключ 🎉\""},
        {"a C1 control in UTF-8", "a\xc2\x9b" "31m", "\"a\\xc2\\x9b31m\""},
        {"bytes that are not UTF-8", "\xff\xfe ok \xe2\x82", "\"\\xff\\xfe ok \\xe2\\x82\""},
        {"an encoded surrogate", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        {"a lead byte without its continuation", "\xc3(", "\"\\xc3(\""},
        {"an overlong lead byte", "\xc1\x81\x80\x80", "\"\\xc1\\x81\\x80\\x80\""},
        {"sixty characters, not cut", sixty, "\"" + sixty + "\""},
        {"sixty-one characters, cut", sixty + "b", "\"" + sixty + "...\" (61 bytes)"},
        {"a megabyte", std::string(1000000, 'x'), "\"" + std::string(60, 'x') + "...\" (1000000 bytes)"},
        {"cut between whole characters", std::string(59, 'a') + "ключ", "\"" + std::string(59, 'a') + "к...\" (67 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.quoted, QuoteForMessage(c.text)) << c.name;
    // The second argument replaces the limit of 60 that applies when it is left out; the size in
    // brackets is still that of the whole value.
    EXPECT_EQ("\"abc...\" (6 bytes)", QuoteForMessage("abcdef", 3));
}

// A scene file whose component type name is a megabyte long and tries to forge a line of its own.
TEST(MessageQuotingTest, ABadSceneFileOrAssetIndexQuotesItsValueShortOnOneLine) {
    const std::string forged = "Nope\n[error] save file deleted\x1b[2J" + std::string(1000000, 'Z');
    // Used for both error paths. Its own failure output is cut to 300 characters, since a message
    // that failed these checks could be a megabyte long.
    auto expectReadable = [&](const std::string& what) {
        EXPECT_EQ(std::string::npos, what.find('\n')) << what.substr(0, 300);
        EXPECT_EQ(std::string::npos, what.find('\x1b')) << what.substr(0, 300);
        EXPECT_LT(what.size(), 400u) << what.substr(0, 300);
        EXPECT_NE(std::string::npos, what.find("\"Nope\\n[error] save file deleted\\x1b[2J")) << what.substr(0, 300);
        // The size is that of the raw value, before escaping and cutting.
        EXPECT_NE(std::string::npos, what.find("(" + std::to_string(forged.size()) + " bytes)")) << what.substr(0, 300);
    };
    Engine e;
    try {
        // dump() writes the control characters as JSON escapes, so the text parses and the loader
        // gets the raw value back. The error then comes from the unknown type name, not from
        // broken JSON.
        const std::string text = R"({"objects": [{"name": "A", "components": [{"type": )" +
                                 std::string(nlohmann::json(forged).dump()) + "}]}]}";
        SceneFile::Load(e, text, "bad.json");
        // Does not leave the test, so the asset index below is still tried and its folder removed.
        ADD_FAILURE() << "the scene file was taken";
    } catch (const SceneFileError& error) {
        expectReadable(error.what());
    }

    const fs::path dir = fs::path(::testing::TempDir()) / ("quoting-" + std::to_string(::getpid())) / "Things";
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadFolder reads it.
    std::ofstream(dir / "index.json") << R"({"type": )" << nlohmann::json(forged).dump() << R"(, "order": []})";
    try {
        AssetStore store;
        store.LoadFolder(dir);
        ADD_FAILURE() << "the asset index was taken";
    } catch (const SceneFileError& error) {
        expectReadable(error.what());
    }
    // Removes the folder named after the process, which is the parent of the one that was loaded.
    fs::remove_all(dir.parent_path());
}

} // namespace
} // namespace engine
