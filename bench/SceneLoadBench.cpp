/*
 * Measures how long scene text takes to become engine objects, on a generated map of 2,000 objects
 * and on the WORLDS map's own file. For the generated map, MapScene writes the JSON once and Load
 * reads it into a fresh Engine in each iteration. For the WORLDS map, one benchmark times the
 * parse alone and two time the build, from text or from a parsed document, so the parse's share
 * can be told apart. The benchmarks that build objects drop the log's sink before their loop and
 * return it to stderr afterwards.
 */
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

namespace {

using namespace engine;

// A hidden item: what a map places hundreds of times.
class BenchItem : public Behaviour {
public:
    int index = 0;
    Ref<Object> glow;
    Ref<SpriteRenderer> picture;
    EventBinding onFound;
    void Found() {}
    // MapScene spells these names out in its JSON, the four fields as well as the operation
    // "Found", so a name changed here has to change there too.
    static void Reflect(TypeInfo<BenchItem>& t) {
        t.Field("index", &BenchItem::index).Field("glow", &BenchItem::glow).Field("picture", &BenchItem::picture)
            .Field("onFound", &BenchItem::onFound).Method("Found", &BenchItem::Found);
    }
};

// 2,000 objects: 1,000 plain sprites with tap areas under groups, and 1,000 copies of an
// item template (two objects each: the item and its glow) placed with per-copy overrides.
std::string MapScene(bool withPrefabs) {
    // The item's references are paths inside the template: `glow` names the child object,
    // `picture` the SpriteRenderer on that child, and `onFound` calls Found on the item itself. In
    // these brace lists a list of string-led pairs becomes a JSON object; the extra braces around
    // it make an array of one.
    Json templ = {{"name", "Item"},
                  {"id", "item"},
                  {"components",
                   {{{"type", "BenchItem"},
                     {"fields",
                      {{"glow", {{"template", "Item/Glow"}}},
                       {"picture", {{"template", "Item/Glow"}, {"component", "SpriteRenderer"}}},
                       {"onFound", {{{"target", {{"template", "Item"}}}, {"component", "BenchItem"}, {"operation", "Found"}}}}}}},
                    {{"type", "TapArea"}, {"fields", {{"size", {1, 1}}}}}}},
                  {"children", {{{"name", "Glow"}, {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "glow"}}}}}}}}}};
    Json objects = Json::array();
    objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 8}}}}}}});
    constexpr int kTotal = 2000, kCopies = 499; // each copy is two objects
    int groups = withPrefabs ? 10 : 20;
    // What is left after the camera, the groups and, with prefabs, the "Items" parent and its
    // copies. With prefabs: 2000 - 1 - 10 - (1 + 998) = 990 tiles; without: 2000 - 1 - 20 = 1979.
    // Both scenes so hold the same 2,000 objects and their times can be compared.
    int tiles = kTotal - 1 - groups - (withPrefabs ? 1 + 2 * kCopies : 0);
    for (int g = 0; g < groups; ++g) {
        Json group = {{"name", "Group " + std::to_string(g)}, {"children", Json::array()}};
        // The first `tiles % groups` groups take one tile more, so none is lost to the division:
        // 1979 tiles in 20 groups give 19 groups of 99 and one of 98.
        int count = tiles / groups + (g < tiles % groups ? 1 : 0);
        for (int i = 0; i < count; ++i)
            group["children"].push_back(
                {{"name", "Tile " + std::to_string(i)},
                 {"position", {i * 0.5, g * 0.5, 0}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"fields", {{"sprite", "tile"}, {"sortingLayerName", "Map"}, {"sortingOrder", i}, {"color", "#ffffffff"}}}},
                   {{"type", "TapArea"}, {"fields", {{"size", {0.5, 0.5}}}}}}}});
        objects.push_back(group);
    }
    if (withPrefabs) {
        Json items = {{"name", "Items"}, {"children", Json::array()}};
        for (int i = 0; i < kCopies; ++i)
            items["children"].push_back({{"prefab", {{"id", "item"}}},
                                         {"name", "Item " + std::to_string(i)},
                                         {"tag", "Item"},
                                         {"position", {i * 0.1, -i * 0.1}},
                                         {"fields", {{"BenchItem", {{"index", i}}}}}});
        objects.push_back(items);
    }
    Json doc = {{"objects", objects}};
    // Json::array keeps the single template inside a list; plain braces around one Json value can
    // be taken as a copy of that value.
    if (withPrefabs) doc["templates"] = Json::array({templ});
    return doc.dump();
}

void Load(benchmark::State& state, bool withPrefabs) {
    RegisterType<BenchItem>("BenchItem");
    Log::SetSink(nullptr);
    std::string text = MapScene(withPrefabs);
    std::size_t objects = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each load starts from an empty engine; its destructor
        // runs at the end of the iteration, with the clock going again.
        Engine e;
        SceneFile::Load(e, text, "map.json", nullptr);
        state.PauseTiming();
        // Counting is kept off the clock. The reset makes the reported counter the object count of
        // the last load, not a sum over all iterations.
        objects = 0;
        e.VisitAll([&](Object&) { ++objects; }, true);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    Log::UseStderr();
}

// Parse, check and build a scene file of 2,000 objects (includes the engine's set-up and tear-down).
void BM_SceneLoad2000Objects(benchmark::State& state) { Load(state, false); }
void BM_SceneLoad2000ObjectsWithPrefabCopies(benchmark::State& state) { Load(state, true); }

BENCHMARK(BM_SceneLoad2000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad2000ObjectsWithPrefabCopies)->Unit(benchmark::kMillisecond);

std::filesystem::path Data() { return std::filesystem::path(HO_SOURCE_DIR) / "data"; }

std::string WorldsSceneText() {
    // Binary mode keeps the file's bytes unchanged, so the size used for the throughput is the
    // real one. A file that can't be opened gives an empty string here, not an error.
    std::ifstream in(Data() / "scenes" / "scene1.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The WORLDS map's file parsed into a document and the document freed.
void BM_WorldsSceneFileParse(benchmark::State& state) {
    std::string text = WorldsSceneText();
    for (auto _ : state) {
        Json doc = ParseDataText(text, "scene1.json");
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WorldsSceneFileParse)->Unit(benchmark::kMillisecond);

// The WORLDS map made into objects from its file (`kept`: from the document its first load
// kept), then thrown away before the game's creation callbacks (GameBench's
// BM_LoadWorldsScene has the whole load).
void BuildWorlds(benchmark::State& state, bool kept) {
    game::RegisterGameTypes();
    Log::SetSink(nullptr);
    AssetStore assets(Data());
    std::string text = WorldsSceneText();
    Json doc = ParseDataText(text, "scene1.json");
    struct Discard {};
    for (auto _ : state) {
        Engine e;
        try {
            e.Build([&] {
                if (kept)
                    SceneFile::LoadDocument(e, doc, "scene1.json", &assets);
                else
                    SceneFile::Load(e, text, "scene1.json", &assets);
                // Leaves Build as soon as the objects exist. Discard is a type of this function
                // alone, so the catch below takes nothing else and a real load error still gets
                // out.
                throw Discard{};
            });
        } catch (const Discard&) {
        }
    }
    Log::UseStderr();
}
void BM_WorldsSceneFileBuild(benchmark::State& state) { BuildWorlds(state, false); }
void BM_WorldsSceneKeptDocumentBuild(benchmark::State& state) { BuildWorlds(state, true); }
BENCHMARK(BM_WorldsSceneFileBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldsSceneKeptDocumentBuild)->Unit(benchmark::kMillisecond);

} // namespace
