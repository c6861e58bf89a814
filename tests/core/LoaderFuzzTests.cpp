// A bounded, seeded mutation run over the shipped data files: scene files, data assets and
// the settings. Every mutated file either loads or fails with one error naming the file;
// nothing else escapes, and nothing crashes or hangs (CI runs it under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/services/Settings.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new file in place of the old: rewriting one in place makes some file systems flush it.
void WriteFresh(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

// Mutates JSON text the ways a damaged or hand-edited file goes wrong.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    std::string Mutate(const std::string& original) {
        std::string text = original;
        int steps = 1 + Below(3);
        for (int i = 0; i < steps && !text.empty(); ++i) {
            switch (Below(7)) {
            case 0: FlipByte(text); break;
            case 1: InsertSpan(text); break;
            case 2: DeleteSpan(text); break;
            case 3: HugeNumber(text); break;
            case 4: DeepNesting(text); break;
            case 5: text.resize(Below(static_cast<int>(text.size()))); break; // truncation
            case 6: text = SwapType(text); break;
            }
        }
        return text;
    }

private:
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::size_t Spot(const std::string& t) { return static_cast<std::size_t>(Below(static_cast<int>(t.size()) + 1)); }

    void FlipByte(std::string& t) {
        static const char kTelling[] = "{}[]\",:\\0-e.tfn \x01\xff";
        std::size_t at = std::min(Spot(t), t.size() - 1);
        t[at] = Below(2) ? kTelling[Below(sizeof kTelling - 1)] : static_cast<char>(Below(256));
    }
    void InsertSpan(std::string& t) {
        std::size_t from = Spot(t), length = static_cast<std::size_t>(Below(64));
        t.insert(Spot(t), t.substr(from, length));
    }
    void DeleteSpan(std::string& t) { t.erase(Spot(t), static_cast<std::size_t>(Below(64))); }

    // A number beyond double, float or integer range in place of one of the file's numbers.
    void HugeNumber(std::string& t) {
        static const char* const kNumbers[] = {"1e400", "-1e400", "1e39", "-3.5e38", "18446744073709551616",
                                               "9223372036854775808", "-2147483649", "2147483648", "1e-400", "-0"};
        // The first number from a random spot on (or from the start).
        auto isStart = [&](std::size_t i) {
            return t[i] >= '0' && t[i] <= '9' && (i == 0 || t[i - 1] == ' ' || t[i - 1] == ':' || t[i - 1] == '[');
        };
        std::size_t at = Spot(t);
        while (at < t.size() && !isStart(at)) ++at;
        if (at >= t.size())
            for (at = 0; at < t.size() && !isStart(at); ++at) {
            }
        if (at >= t.size()) return;
        std::size_t end = at;
        while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' || t[end] == 'e' ||
                                  t[end] == '-' || t[end] == '+'))
            ++end;
        t.replace(at, end - at, kNumbers[Below(std::size(kNumbers))]);
    }

    // Arrays or objects nested hundreds to tens of thousands deep after a ':' or '['.
    void DeepNesting(std::string& t) {
        const std::string& nest = Nests()[static_cast<std::size_t>(Below(6))];
        std::size_t at = t.find_first_of(":[", Spot(t));
        if (at == std::string::npos) at = t.find_first_of(":[");
        if (at == std::string::npos) return;
        bool inArray = t[at] == '[';
        t.insert(at + 1, inArray ? nest + "," : nest + ",\"x\":");
    }
    // Plain arrays, and children of children as a scene nests its objects, 300, 1,001 and
    // 5,000 deep.
    static const std::vector<std::string>& Nests() {
        static const std::vector<std::string> nests = [] {
            std::vector<std::string> out;
            for (int depth : {300, 1001, 5000}) {
                out.push_back(std::string(static_cast<std::size_t>(depth), '[') +
                              std::string(static_cast<std::size_t>(depth), ']'));
                std::string objects;
                for (int i = 0; i < depth; ++i) objects += R"({"name": "N", "children": [)";
                for (int i = 0; i < depth; ++i) objects += "]}";
                out.push_back(std::move(objects));
            }
            return out;
        }();
        return nests;
    }

    // One value of the document replaced by a value of another type.
    std::string SwapType(const std::string& t) {
        Json doc;
        engine::JsonFault fault;
        if (!engine::ParseJson(t, doc, fault)) return t; // also keeps dump's recursion shallow
        std::vector<Json*> nodes;
        std::vector<Json*> stack{&doc};
        while (!stack.empty()) {
            Json* n = stack.back();
            stack.pop_back();
            nodes.push_back(n);
            if (n->is_structured())
                for (auto& child : *n) stack.push_back(&child);
        }
        static const Json kValues[] = {nullptr, true, 0, -1, 1.5, "", "x", Json::array(), Json::object(),
                                       Json::array({1, 2}), Json{{"id", "x"}}};
        *nodes[static_cast<std::size_t>(Below(static_cast<int>(nodes.size())))] = kValues[Below(std::size(kValues))];
        return doc.dump(Below(2) ? -1 : 2);
    }

    std::mt19937 rng_;
};

// What a loader must do with a mutated file: load it, or fail with an error that begins
// with the file's name. Anything else escaping is a failure.
struct Outcome {
    int loaded = 0, refused = 0;
};

template <class Error>
void ExpectLoadsOrNamesTheFile(const std::function<void()>& load, const std::string& prefix, Outcome& outcome) {
    try {
        load();
        ++outcome.loaded;
    } catch (const Error& err) {
        ++outcome.refused;
        std::string what = err.what();
        EXPECT_EQ(what.rfind(prefix, 0), 0u) << what.substr(0, 300);
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what.substr(0, 300);
    } catch (const std::exception& ex) {
        ADD_FAILURE() << "escaped: " << std::string(ex.what()).substr(0, 300);
    }
}

class LoaderFuzz : public testing_support::EngineTest {
protected:
    LoaderFuzz() { game::RegisterGameTypes(); }
    static fs::path Data() { return testing_support::ShippedDataDir(); }
};

// The scene files, loaded into a build that is then thrown away: the loader's own work
// (parse, check, create) without the game's creation callbacks.
TEST_F(LoaderFuzz, MutatedSceneFilesLoadOrFailNamingTheFile) {
    engine::AssetStore assets(Data());
    struct Target {
        const char* file;
        int cases;
    };
    // The map scene is large; a few of its cases cover what the start scene's many do not.
    for (const Target& target : {Target{"scene0.json", 700}, Target{"scene1.json", 8}}) {
        std::string original = ReadText(Data() / "scenes" / target.file);
        ASSERT_FALSE(original.empty()) << target.file;
        Outcome outcome;
        for (int n = 0; n < target.cases; ++n) {
            SCOPED_TRACE(std::string(target.file) + " case " + std::to_string(n));
            std::string text = Mutator(static_cast<std::uint32_t>(n)).Mutate(original);
            struct Discard {};
            ExpectLoadsOrNamesTheFile<engine::SceneFileError>(
                [&] {
                    engine::Engine scratch;
                    try {
                        scratch.Build([&] {
                            engine::SceneFile::Load(scratch, text, target.file, &assets);
                            throw Discard{};
                        });
                    } catch (const Discard&) {
                    }
                },
                target.file, outcome);
        }
        EXPECT_GT(outcome.refused, 0) << target.file;
    }
}

// Every indexed data folder: one file of it mutated at a time, the folder loaded afresh.
TEST_F(LoaderFuzz, MutatedDataAssetsLoadOrFailNamingTheFile) {
    fs::path dir = fs::temp_directory_path() / ("fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(Data()))
        if (fs::exists(entry.path() / "index.json")) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    ASSERT_FALSE(folders.empty());
    for (const auto& folder : folders) {
        fs::path copy = dir / folder.filename();
        fs::create_directories(copy);
        std::vector<fs::path> files;
        for (const auto& f : fs::directory_iterator(folder)) {
            fs::copy_file(f.path(), copy / f.path().filename());
            files.push_back(f.path().filename());
        }
        std::sort(files.begin(), files.end());
        Outcome outcome;
        for (int n = 0; n < 180; ++n) {
            const fs::path& name = files[static_cast<std::size_t>(n) % files.size()];
            SCOPED_TRACE((folder.filename() / name).string() + " case " + std::to_string(n));
            std::string original = ReadText(folder / name);
            WriteFresh(copy / name, Mutator(static_cast<std::uint32_t>(n)).Mutate(original));
            // A mutated index may name an asset file that is not there: the error names that one.
            std::string prefix = name == "index.json" ? copy.string() + "/" : (copy / name).string();
            ExpectLoadsOrNamesTheFile<engine::SceneFileError>(
                [&] {
                    engine::AssetStore store;
                    store.LoadFolder(copy);
                },
                prefix, outcome);
            WriteFresh(copy / name, original);
        }
        EXPECT_GT(outcome.refused, 0) << folder;
    }
    fs::remove_all(dir);
}

TEST_F(LoaderFuzz, MutatedSettingsLoadOrFailNamingTheFileButNeverTheSecrets) {
    fs::path file = services::SettingsFileIn(Data());
    std::string original = ReadText(file);
    services::Settings shipped = services::ParseSettings(original, file);
    Outcome outcome;
    for (int n = 0; n < 900; ++n) {
        SCOPED_TRACE("settings case " + std::to_string(n));
        std::string text = Mutator(static_cast<std::uint32_t>(n)).Mutate(original);
        try {
            services::ParseSettings(text, file);
            ++outcome.loaded;
        } catch (const services::SettingsError& err) {
            ++outcome.refused;
            std::string what = err.what();
            EXPECT_EQ(what.rfind("settings file " + file.string(), 0), 0u) << what;
            EXPECT_EQ(what.find(shipped.adsSdkKey.substr(0, 24)), std::string::npos) << "the key leaked";
            EXPECT_EQ(what.find(shipped.rewardedAdUnitId), std::string::npos) << "the ad unit leaked";
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "escaped: " << std::string(ex.what()).substr(0, 300);
        }
    }
    EXPECT_GT(outcome.refused, 0);
}

// Faults of the settings file the mutation run reaches only by chance, as fixed cases.
TEST(SettingsFile, AHugeNumberOrDeepNestingFailsNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"number beyond double range", "{\"simulation\": {\"ads\": {\"fillRate\": 1e400}}}",
         "is not valid JSON (a number beyond the range of a double at line 1, column 37)"},
        {"nesting 20,000 deep", "{\"x\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
         "is not valid JSON (objects and arrays nested deeper than 1000 levels)"},
        // Read as a signed number it would be -1, a valid code.
        {"whole number at the top of 64 bits",
         R"({"ads": {"sdkKey": ")" + std::string(86, 'k') + R"(", "rewardedAdUnitId": "00112233aabbccdd"},
             "simulation": {"ads": {"noFillErrorCode": 18446744073709551615}}})",
         "entry \"simulation.ads.noFillErrorCode\": is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            services::ParseSettings(c.text, "data/settings/settings.json");
            ADD_FAILURE() << "no error";
        } catch (const services::SettingsError& err) {
            EXPECT_EQ(std::string(err.what()), "settings file data/settings/settings.json: " + c.problem);
        }
    }
}

} // namespace
